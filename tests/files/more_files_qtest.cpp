// The More Files dialog as the user drives it: the opened-files list newest first with
// names kept as they are and whether each file exists, the column sorts, opening here
// through the workflow's questions, and opening in a second program window with the name
// as one argument; the column widths it leaves are those of the next list.
#include "files/more_files_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/list_view.h"
#include "document/records.h"
#include "files/favorites.h"
#include "files/workflow.h"
#include "files_fixture.h"
#include "platform/files/program_instance.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/list_control.h"
#include "platform/gui/message_box.h"
#include "shell/commands/menu_state.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "support/modal_driver.h"

namespace mdr {
namespace {

using namespace more_files_ctl;
constexpr const char* document_text = "p_(1,1)\np_(350,20310)\n";

// One shown row: name, location, exist.
using shown_row = std::vector<std::string>;

class MoreFiles : public FilesTest {
protected:
    testing_support::modal_driver driver;
    std::string beta, alpha, gamma;

    void SetUp() override {
        FilesTest::SetUp();
        start_workflow();
        record_program_instances(true);
        largest_fileseq_.push_back({4});
        beta = make_file((root / "docs" / "Beta.mdr").string(), document_text);
        alpha = (root / "docs" / "alpha.mdr").string();  // never made: listed, but gone
        gamma = make_file((root / "Docs" / "gamma.mdr").string(), document_text);
    }
    void TearDown() override {
        record_program_instances(false);
        gui::clear_scripted_answers();
        mindarafile_changed_.clear();
        reset_menu_state();
        clear_state_tables();
        FilesTest::TearDown();
    }

    void list_files(const std::vector<std::string>& newest_first) {
        std::int32_t seq = static_cast<std::int32_t>(newest_first.size());
        for (const std::string& name : newest_first) openedmdr_.push_back({seq--, file_key(name), name});
    }
    bool run(std::function<void(window_id)> actions) {
        return driver.run(more_files_dialog_id, std::move(actions), [] { return open_more_files(no_window); });
    }
    static window_id host_of(window_id dlg) { return gui::host_window(dlg, list_id); }
    static std::vector<shown_row> rows(window_id dlg) {
        const window_id host = host_of(dlg);
        std::vector<shown_row> out;
        for (int r = 0; r < lv_get_item_count(host); ++r) {
            const lv_item item = lv_get_item(host, lv_find_item_id(host, r));
            shown_row row{item.text};
            row.insert(row.end(), item.sub_texts.begin(), item.sub_texts.end());
            out.push_back(row);
        }
        return out;
    }
    static void focus_row(window_id dlg, int row) {
        const window_id host = host_of(dlg);
        const std::int32_t id = lv_find_item_id(host, row);
        lv_select_items(host, {id}, 1);
        lv_focus_item(host, id, 1);
    }
};

// Resizing the dialog: the list follows its right and bottom edges, the box and the button
// its bottom edge.
TEST_F(MoreFiles, ControlsFollowTheResizedDialog) {
    list_files({beta, gamma});
    run([&](window_id dlg) {
        const gui::screen_rect list = gui::control_rect(dlg, list_id);
        const gui::screen_rect box = gui::control_rect(dlg, new_window_box);
        const gui::screen_rect outer = gui::outer_rect(dlg);
        gui::move_window(dlg, {outer.left, outer.top, outer.right + 80, outer.bottom + 60});
        gui::process_pending_events();
        const gui::screen_rect grown = gui::control_rect(dlg, list_id);
        EXPECT_EQ(grown.width() - list.width(), 80);
        EXPECT_EQ(grown.height() - list.height(), 60);
        EXPECT_EQ(gui::control_rect(dlg, new_window_box).top - box.top, 60);
        gui::click_control(dlg, gui::cancel_id);
    });
}

TEST_F(MoreFiles, ListsTheOpenedFilesNewestFirstAndSortsByColumn) {
    list_files({beta, alpha, gamma});
    const bool opened = run([&](window_id dlg) {
        EXPECT_EQ(gui::get_check(dlg, new_window_box), 0);
        const window_id host = host_of(dlg);
        const std::vector<shown_row> listed = {
            {"Beta.mdr", beta, "Y"}, {"alpha.mdr", alpha, "N"}, {"gamma.mdr", gamma, "Y"}};
        EXPECT_EQ(rows(dlg), listed);
        EXPECT_EQ(lv_get_focused_item(host), 1);
        EXPECT_EQ(lv_get_selected_items(host), std::vector<std::int32_t>{1});

        const window_id list = *lv_get_control_window(host);
        struct click {
            int column;  // 0-based header
            std::vector<std::string> names;
        };
        // A first click sorts ascending, ignoring case; the next one on the same column reverses it.
        const click clicks[] = {
            {2, {"alpha.mdr", "Beta.mdr", "gamma.mdr"}},  // "N" before "Y", stable among equals
            {2, {"Beta.mdr", "gamma.mdr", "alpha.mdr"}},
            {1, {"alpha.mdr", "Beta.mdr", "gamma.mdr"}},  // .../docs/alpha, .../docs/Beta, .../Docs/gamma
            {0, {"alpha.mdr", "Beta.mdr", "gamma.mdr"}},
            {0, {"gamma.mdr", "Beta.mdr", "alpha.mdr"}},
        };
        for (const click& c : clicks) {
            gui::click_list_header(list, c.column);
            std::vector<std::string> names;
            for (const shown_row& r : rows(dlg)) names.push_back(r[0]);
            EXPECT_EQ(names, c.names) << "column " << c.column;
        }
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_FALSE(opened);
}

TEST_F(MoreFiles, OpensHereThroughTheWorkflowAndStaysWhenTheOpeningFails) {
    list_files({beta, alpha});
    const bool opened = run([&](window_id dlg) {
        // The missing file: the workflow asks to create it; No keeps the dialog.
        focus_row(dlg, 1);
        gui::script_answer(gui::answer_button(gui::box_answer::no));
        gui::click_control(dlg, gui::ok_id);
        EXPECT_TRUE(gui::is_dialog(dlg));
        ASSERT_FALSE(gui::box_log().empty());
        EXPECT_EQ(gui::box_log().back().text, "File " + alpha + " does not exist, create it?");
        EXPECT_FALSE(std::filesystem::exists(alpha));

        focus_row(dlg, 0);
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_TRUE(opened);
    ASSERT_TRUE(current_file_name());
    EXPECT_EQ(current_file_name()->full_name, beta);
    EXPECT_TRUE(recorded_program_instances().empty());
}

TEST_F(MoreFiles, OpensInASecondWindowWithTheNameAfterDashDash) {
    const std::string spaced = make_file((root / "My Docs" / "a b; c.mdr").string(), document_text);
    list_files({"http://host/page.mdr", spaced});
    regi_set_list("Window", {10, 20, 610, 420, 130, 100, 0, 0});
    const bool opened = run([&](window_id dlg) {
        gui::set_check(dlg, new_window_box, 1);
        // A web address cannot open in a second window: told, and the dialog stays.
        gui::click_control(dlg, gui::ok_id);
        EXPECT_EQ(boxes, std::vector<std::string>{"Open 2nd MindaraFile: File cannot be on Web"});
        EXPECT_TRUE(gui::is_dialog(dlg));
        EXPECT_TRUE(recorded_program_instances().empty());

        focus_row(dlg, 1);
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_TRUE(opened);
    const std::vector<std::vector<std::string>> started = {{"--", spaced}};
    EXPECT_EQ(recorded_program_instances(), started);
    // The new window comes up 50 pixels right of and below this one.
    EXPECT_EQ(regi_get_list("Window"), (std::vector<int>{60, 70, 660, 470, 130, 100, 0, 0}));
    EXPECT_FALSE(current_file_name());  // this window keeps its document
}

TEST_F(MoreFiles, AnEmptyListOpensNothing) {
    const bool opened = run([&](window_id dlg) {
        EXPECT_TRUE(rows(dlg).empty());
        gui::click_control(dlg, gui::ok_id);
        EXPECT_TRUE(gui::is_dialog(dlg));
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_FALSE(opened);
    EXPECT_TRUE(gui::box_log().empty());
}

// Widths the user leaves in one dialog's list are those of the next list of either dialog.
TEST_F(MoreFiles, ColumnWidthsCarryOverToTheNextList) {
    list_files({beta});
    run([&](window_id dlg) {
        const window_id list = *lv_get_control_window(host_of(dlg));
        gui::set_list_column(list, 0, {"Name", 77, gui::list_align::left});
        gui::set_list_column(list, 2, {"Exist", 33, gui::list_align::left});
        gui::click_control(dlg, gui::cancel_id);
    });
    const std::vector<lv_column> columns = file_list_columns();
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0], (lv_column{"Name", 77, lv_alignment::left}));
    EXPECT_EQ(columns[1].title, "Location");
    EXPECT_EQ(columns[2].width, 33);

    ASSERT_TRUE(open_favorite_files(no_window));
    const auto h = modelessdlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == favorite_files_dialog_id; });
    ASSERT_NE(h, modelessdlg_inst_.npos);
    const window_id fav = modelessdlg_inst_[h].win;
    const window_id list = *lv_get_control_window(gui::host_window(fav, 10024));
    EXPECT_EQ(gui::list_column_at(list, 0)->width, 77);
    EXPECT_EQ(gui::list_column_at(list, 2)->width, 33);
    gui::set_list_column(list, 0, {"Name", 125, gui::list_align::left});
    gui::set_list_column(list, 2, {"Exist", 40, gui::list_align::left});
    gui::click_control(fav, gui::cancel_id);
    EXPECT_EQ(file_list_columns()[0].width, 125);
}

}  // namespace
}  // namespace mdr
