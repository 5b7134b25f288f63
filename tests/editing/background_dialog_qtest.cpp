// The Background dialog driven as the user would: its picks change the document at once,
// Cancel puts back the fill settings and takes their undo steps away while the level's new
// pattern stays (and stays undoable), OK keeps everything and marks the document changed,
// unsuitable files and locked levels are refused, and the dialog follows the current level.
#include "render/background_dialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "editing/undo/undo.h"
#include "editing/undo/undo_commands.h"
#include "files/workflow.h"
#include "platform/gui/dialogs.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "support/dialog_actions.h"
#include "support/plain_view_fixture.h"
#include "support/undo_steps.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using namespace background_ctl;

// The dialog is opened through its own command and worked through its controls, after which the
// document's parameters and the undo steps are read back. Picks write to the document straight
// away, so Cancel has to restore saved values, while OK has only to check the picture file and
// close. The open dialog is found through its row in the table of modeless dialogs. Error boxes
// are caught as text, and the tables and the changed mark are cleared before each test.
class BackgroundDialog : public plain_view_fixture {
protected:
    static constexpr auto pick = testing_support::pick_list_item;
    std::vector<std::string> boxes;

    void SetUp() override {
        plain_view_fixture::SetUp();
        register_view_state();
        clear_undo_tables();
        // Makes sure that a changed mark seen later comes from the test and not from the setting
        // up.
        clear_document_changed();
        // Messages are collected as "title: text" instead of being shown, so a refusal does not
        // wait for a click and can be compared.
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
    }
    // A test that stops early may leave the dialog open. The loop looks again after each window is
    // destroyed, and so relies on destroying to remove the row from the dialog table.
    void TearDown() override {
        while (std::optional<window_id> dlg = open_dialog()) gui::destroy_window(*dlg);
        clear_undo_tables();
        plain_view_fixture::TearDown();
    }
    static std::optional<window_id> open_dialog() {
        const auto h = modelessdlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == background_dialog_id; });
        if (h == decltype(modelessdlg_inst_)::npos) return std::nullopt;
        return modelessdlg_inst_[h].win;
    }
    // The window is looked up afterwards in the dialog table. If the dialog did not open, the
    // failure is reported here and no_window is returned instead of reading an empty optional.
    static window_id open() {
        open_background_dialog(no_window);
        const std::optional<window_id> dlg = open_dialog();
        EXPECT_TRUE(dlg);
        return dlg.value_or(no_window);
    }
};

TEST_F(BackgroundDialog, cancel_puts_the_fill_back_and_drops_its_steps_but_keeps_the_pattern) {
    set_para(para::background_colour, 2);
    set_string_para(para::background_picture, "old.bmp");
    const window_id dlg = open();
    // One row for each per cent from 20 to 190: row 0 is 20 and row 80 is 100.
    EXPECT_EQ(gui::list_count(dlg, scale_list), 171);
    EXPECT_EQ(gui::list_selection(dlg, scale_list), 80);  // "100"

    pick(dlg, basic_colour, 5);
    pick(dlg, scale_list, 0);                       // 20 %
    pick(dlg, pattern_list, 9);                     // World Map on level 1
    pick(dlg, fill_list, 1);                        // Linear blend
    gui::set_control_text(dlg, picture_file, "Pics/Sky Line.JPG");  // typed: the case is kept
    EXPECT_EQ(get_para(para::background_colour), 5);
    // The parameter holds the distance below 100 per cent, so 20 is stored as 80 and the untouched
    // 100 as 0.
    EXPECT_EQ(get_para(para::background_scale), 80);
    EXPECT_EQ(get_para(para::background_pattern), 1);
    // List rows are not the stored values: row 9 of the pattern list is stored as 4.
    EXPECT_EQ(get_para(para::level_pattern(1)), 4);
    EXPECT_EQ(get_string_para(para::background_picture), "Pics/Sky Line.JPG");
    // Five settings have changed by now, but they left four steps.
    EXPECT_EQ(testing_support::undo_step_names().size(), 4u);

    gui::click_control(dlg, gui::cancel_id);
    EXPECT_FALSE(open_dialog());
    // The colour and the picture go back to what was set before opening; the scale and the fill
    // were not set then and return to 0.
    EXPECT_EQ(get_para(para::background_colour), 2);
    EXPECT_EQ(get_para(para::background_scale), 0);
    EXPECT_EQ(get_para(para::background_pattern), 0);
    EXPECT_EQ(get_string_para(para::background_picture), "old.bmp");
    EXPECT_EQ(get_para(para::level_pattern(1)), 4);
    // Only the pattern's step is left, and undoing it takes the pattern away.
    EXPECT_EQ(testing_support::undo_step_names(), std::vector<std::string>{"Change Para"});
    // With the fill steps gone, one Undo reaches the pattern at once. The colour stays at 2, so no
    // dropped step is replayed.
    undo_menu_command();
    EXPECT_EQ(get_para(para::level_pattern(1)), 0);
    EXPECT_EQ(get_para(para::background_colour), 2);
}

TEST_F(BackgroundDialog, ok_keeps_the_changes_and_needs_a_file_for_the_picture_fills) {
    set_para(para::background_pattern, 9);  // "Picture..." (picking it would open the browser)
    const window_id dlg = open();
    // The stored fill 9 shows as row 7 of the list.
    EXPECT_EQ(gui::list_selection(dlg, fill_list), 7);
    pick(dlg, basic_colour, 7);
    gui::click_control(dlg, gui::ok_id);
    EXPECT_EQ(boxes, std::vector<std::string>{"Background: Picture file must be specified"});
    // The refused OK must leave the dialog open, as the same window is used again below.
    ASSERT_TRUE(open_dialog());

    gui::set_control_text(dlg, picture_file, "sky.jpg");
    // Picking the colour may already have marked the document, so the mark is cleared to show that
    // OK sets it.
    clear_document_changed();
    gui::click_control(dlg, gui::ok_id);
    EXPECT_FALSE(open_dialog());
    EXPECT_EQ(document_modified(), 1);
    EXPECT_EQ(get_para(para::background_colour), 7);
    EXPECT_EQ(get_para(para::background_pattern), 9);
    EXPECT_EQ(get_string_para(para::background_picture), "sky.jpg");
    restore_background_settings();  // nothing left to put back
    EXPECT_EQ(get_para(para::background_colour), 7);
}

TEST_F(BackgroundDialog, opens_once_and_follows_the_current_level) {
    set_para(para::level_pattern(3), 15);
    const window_id dlg = open();
    // A second call must find the open dialog; counting the rows with its id would show a
    // duplicate.
    open_background_dialog(no_window);
    int rows = 0;
    for (const dialog_row& d : modelessdlg_inst_) rows += d.dialog_id == background_dialog_id;
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(gui::get_control_text(dlg, level_group), "Lev 1 Pattern");
    EXPECT_EQ(gui::list_selection(dlg, pattern_list), 0);

    set_view_position(3, 0, 0);
    // The dialog learns of the new level on its timer, so a tick is sent before the label and the
    // list are read. Pattern 15 of level 3 is row 6.
    testing_support::timer_tick(dlg, 1);
    EXPECT_EQ(gui::get_control_text(dlg, level_group), "Lev 3 Pattern");
    EXPECT_EQ(gui::list_selection(dlg, pattern_list), 6);  // Scale
    // The pick goes to the level now shown: row 2 is stored as 1 on level 3, and level 1 keeps 0.
    pick(dlg, pattern_list, 2);
    EXPECT_EQ(get_para(para::level_pattern(3)), 1);
    EXPECT_EQ(get_para(para::level_pattern(1)), 0);
}

TEST_F(BackgroundDialog, a_locked_level_keeps_its_pattern) {
    toggle_locked_level(1);
    const window_id dlg = open();
    // The control itself takes the pick, so besides keeping the parameter the dialog has to set
    // the list back to row 0. No undo step may be left.
    pick(dlg, pattern_list, 5);
    EXPECT_EQ(get_para(para::level_pattern(1)), 0);
    EXPECT_EQ(gui::list_selection(dlg, pattern_list), 0);
    EXPECT_TRUE(testing_support::undo_step_names().empty());
    // The second toggle takes the lock off again, so level 1 is not left locked.
    toggle_locked_level(1);
}

TEST_F(BackgroundDialog, hide_shadows_follows_the_menu_and_the_light_list) {
    const window_id dlg = open();
    // Shadows start hidden, and the light list is disabled while they are. One click has to change
    // three things together: the parameter, the check mark in the menu and the state of the list.
    EXPECT_EQ(gui::get_check(dlg, hide_shadows), 1);
    EXPECT_FALSE(gui::is_control_enabled(dlg, light_list));
    gui::click_control(dlg, hide_shadows);
    EXPECT_EQ(get_para(para::hide_shadows), 0);
    EXPECT_FALSE(is_menu_checked(menu_tag::hide_shadows));
    EXPECT_TRUE(gui::is_control_enabled(dlg, light_list));
    pick(dlg, light_list, 3);
    gui::click_control(dlg, gui::cancel_id);
    // Shadows are not part of what Cancel puts back.
    EXPECT_EQ(get_para(para::hide_shadows), 0);
    EXPECT_EQ(get_para(para::shadow_light), 3);
}

TEST_F(BackgroundDialog, metafiles_cannot_repeat_and_icons_serve_no_fill) {
    // The answer depends on the fill code and the ending together: .wmf is refused for 8 but
    // accepted for 9, and .emf passes for 8. Icons are refused for 7 and 9 alike. Endings match in
    // either case.
    const struct {
        int code;
        const char* file;
        const char* box;  // "" accepted
    } cases[] = {
        {8, "map.wmf", "Background Picture: Cannot be .wmf"},
        {8, "MAP.WMF", "Background Picture: Cannot be .wmf"},
        {9, "map.wmf", ""},
        {8, "map.emf", ""},
        {9, "logo.ico", "Background Picture: Cannot be .ico"},
        {7, "pics/Logo.ICO", "Background Picture: Cannot be .ico"},
        {8, "sky.jpg", ""},
    };
    for (const auto& c : cases) {
        boxes.clear();
        // A file is unsuitable exactly when a message is expected, so the result and the box are
        // checked against the same field.
        EXPECT_EQ(is_unsuitable_background_file(c.code, c.file), *c.box != '\0') << c.file;
        EXPECT_EQ(boxes, *c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{}) << c.file;
    }
}

}  // namespace
}  // namespace mdr
