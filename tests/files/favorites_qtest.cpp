// The Favorite Files dialog as the user drives it: the stored list shown with whether each
// file exists, Add with its label edit, Delete and Rename on the selected row, the list
// stored in display order whenever the dialog closes, one window at a time, and a stored
// text that does not read told with nothing opened and nothing overwritten.
#include "files/favorites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/list_view.h"
#include "files/workflow.h"
#include "files_fixture.h"
#include "platform/files/program_instance.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/list_control.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"

namespace mdr {
namespace {

using namespace favorites_ctl;

class FavoriteFiles : public FilesTest {
protected:
    std::string here, gone;

    void SetUp() override {
        FilesTest::SetUp();
        clear_state_tables();
        record_program_instances(true);
        here = make_file((root / "docs" / "Here.mdr").string());
        gone = (root / "docs" / "gone.mdr").string();
    }
    void TearDown() override {
        if (const std::optional<window_id> dlg = dialog()) gui::destroy_window(*dlg);
        gui::process_pending_events();
        record_program_instances(false);
        clear_state_tables();
        FilesTest::TearDown();
    }

    static std::optional<window_id> dialog() {
        const auto h = modelessdlg_inst_.find_first_if(
            [](const dialog_row& d) { return d.dialog_id == favorite_files_dialog_id && gui::is_window(d.win); });
        if (h == modelessdlg_inst_.npos) return std::nullopt;
        return modelessdlg_inst_[h].win;
    }
    window_id open() {
        EXPECT_TRUE(open_favorite_files(no_window));
        const std::optional<window_id> dlg = dialog();
        EXPECT_TRUE(dlg);
        return dlg.value_or(no_window);
    }
    static window_id host(window_id dlg) { return gui::host_window(dlg, list_id); }
    static window_id list(window_id dlg) { return *lv_get_control_window(host(dlg)); }
    // Each row as name, location, exist.
    static std::vector<std::vector<std::string>> rows(window_id dlg) {
        std::vector<std::vector<std::string>> out;
        for (int r = 0; r < lv_get_item_count(host(dlg)); ++r) {
            const lv_item item = lv_get_item(host(dlg), lv_find_item_id(host(dlg), r));
            std::vector<std::string> row{item.text};
            row.insert(row.end(), item.sub_texts.begin(), item.sub_texts.end());
            out.push_back(row);
        }
        return out;
    }
    static void select_row(window_id dlg, int row) {
        const std::int32_t id = lv_find_item_id(host(dlg), row);
        lv_select_items(host(dlg), {id}, 1);
        lv_focus_item(host(dlg), id, 1);
    }
    static std::vector<std::string> names(window_id dlg) {
        std::vector<std::string> out;
        for (const auto& r : rows(dlg)) out.push_back(r[0]);
        return out;
    }
};

TEST_F(FavoriteFiles, StoredListComesBackInDisplayOrderWithAddedAndRenamedRows) {
    const std::string odd = "Plan \"B\" \\ x";
    regi_set_str("Favorite", favorites_text({{"zeta", here}, {odd, gone}}));
    make_current(here);

    window_id dlg = open();
    EXPECT_EQ(gui::get_check(dlg, new_window_box), 0);
    const std::vector<std::vector<std::string>> shown = {{"zeta", here, "Y"}, {odd, gone, "N"}};
    EXPECT_EQ(rows(dlg), shown);
    EXPECT_EQ(lv_get_selected_items(host(dlg)), std::vector<std::int32_t>{1});

    gui::click_list_header(list(dlg), 0);  // by name, ascending
    EXPECT_EQ(names(dlg), (std::vector<std::string>{odd, "zeta"}));

    // Add puts the current document last and edits its label at once.
    gui::click_control(dlg, add_button);
    ASSERT_TRUE(gui::list_editing(list(dlg)));
    gui::finish_list_edit(list(dlg), "Mine");
    gui::click_control(dlg, add_button);  // the same document again; Escape keeps the file name
    gui::finish_list_edit(list(dlg), std::nullopt);
    EXPECT_EQ(names(dlg), (std::vector<std::string>{odd, "zeta", "Mine", "Here.mdr"}));

    // Rename edits the selected row; an empty name is a name too.
    select_row(dlg, 1);
    gui::click_control(dlg, rename_button);
    ASSERT_TRUE(gui::list_editing(list(dlg)));
    gui::finish_list_edit(list(dlg), "");
    gui::click_control(dlg, gui::cancel_id);
    EXPECT_FALSE(dialog());

    const std::vector<favorite_row> stored = {{odd, gone}, {"", here}, {"Mine", here}, {"Here.mdr", here}};
    EXPECT_EQ(regi_get_str("Favorite"), favorites_text(stored));

    dlg = open();
    EXPECT_EQ(names(dlg), (std::vector<std::string>{odd, "", "Mine", "Here.mdr"}));
}

TEST_F(FavoriteFiles, DeleteSelectsTheRowBelowAndTheLastRowLeavesNoSelection) {
    regi_set_str("Favorite", favorites_text({{"a", here}, {"b", here}, {"c", gone}}));
    const window_id dlg = open();

    gui::click_control(dlg, delete_button);  // row "a", selected at opening
    EXPECT_EQ(names(dlg), (std::vector<std::string>{"b", "c"}));
    const std::int32_t b = lv_find_item_id(host(dlg), 0);
    EXPECT_EQ(lv_get_selected_items(host(dlg)), std::vector<std::int32_t>{b});
    EXPECT_EQ(lv_get_focused_item(host(dlg)), b);

    select_row(dlg, 1);
    gui::click_control(dlg, delete_button);
    EXPECT_EQ(names(dlg), std::vector<std::string>{"b"});
    EXPECT_TRUE(lv_get_selected_items(host(dlg)).empty());

    // With nothing selected Delete and Rename do nothing.
    gui::click_control(dlg, delete_button);
    gui::click_control(dlg, rename_button);
    EXPECT_EQ(names(dlg), std::vector<std::string>{"b"});
    EXPECT_FALSE(gui::list_editing(list(dlg)));

    select_row(dlg, 0);
    gui::click_control(dlg, delete_button);
    gui::click_control(dlg, gui::cancel_id);
    EXPECT_EQ(regi_get_str("Favorite"), "");
}

// A second "Favorite..." brings the open window forward: two would each store their own
// list, the last one closed overwriting the other's.
TEST_F(FavoriteFiles, ASecondOpeningReusesTheOpenWindow) {
    const window_id dlg = open();
    EXPECT_TRUE(open_favorite_files(no_window));
    int windows = 0;
    for (const dialog_row& d : modelessdlg_inst_) windows += d.dialog_id == favorite_files_dialog_id;
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(dialog(), dlg);
}

TEST_F(FavoriteFiles, OpeningAFavouriteInANewWindowClosesAndStores) {
    regi_set_str("Favorite", favorites_text({{"here", here}}));
    const window_id dlg = open();
    gui::click_control(dlg, add_button);  // no current document: nothing added
    EXPECT_EQ(lv_get_item_count(host(dlg)), 1);
    gui::set_check(dlg, new_window_box, 1);
    gui::click_control(dlg, gui::ok_id);
    EXPECT_FALSE(dialog());
    const std::vector<std::vector<std::string>> started = {{"--", here}};
    EXPECT_EQ(recorded_program_instances(), started);
    EXPECT_EQ(regi_get_str("Favorite"), favorites_text({{"here", here}}));
}

TEST_F(FavoriteFiles, AStoredTextThatDoesNotReadIsToldAndKept) {
    const char* bad_texts[] = {
        "f_(\"a\",\"/b.mdr\")\r\nj_(1)\r\n",
        "f_(\"a\")",
        "just words",
    };
    for (const char* text : bad_texts) {
        SCOPED_TRACE(text);
        regi_set_str("Favorite", text);
        boxes.clear();
        EXPECT_FALSE(open_favorite_files(no_window));
        EXPECT_FALSE(dialog());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].starts_with("Error: Loading Favorite ErrNo=")) << boxes[0];
        EXPECT_EQ(regi_get_str("Favorite"), text);
    }
}

}  // namespace
}  // namespace mdr
