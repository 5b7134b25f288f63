// The Goto Level and Zoom dialogs, driven as the user would: Goto takes absolute and
// relative entries, remembers the last level and refuses anything else without a change;
// Zoom follows its list and the typed scale, refuses numbers outside 1..275 with the dialog
// kept open, and Cancel returns to the scale at opening.
#include "levels/goto_level_dialog.h"
#include "levels/zoom_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "platform/gui/dialogs.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "support/modal_driver.h"
#include "support/plain_view_fixture.h"
#include "viewport/level_navigation.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using namespace goto_level_ctl;
using namespace zoom_ctl;

// Fixture for the Goto Level tests. Each test starts without a remembered level and without
// recorded level positions, because both outlive a single opening and would change what the next
// one shows or where it lands.
class GotoLevelDialog : public plain_view_fixture {
protected:
    testing_support::modal_driver driver;

    // The base fixture goes first; the view state is then registered before a test sets a
    // position, and the last two calls drop what an earlier test left behind.
    void SetUp() override {
        plain_view_fixture::SetUp();
        register_view_state();
        reset_goto_level();
        clear_level_history();
    }
    // Opens the dialog, checks what it shows, types text and presses OK.
    bool enter(const std::string& text, const std::string& shown = "") {
        // The dialog is modal, so the driver gets the steps as a callback and the opening as a
        // second one. The result is true for an accepted entry and false for a refused or
        // cancelled one.
        return driver.run(goto_level_dialog_id,
                          [&](window_id dlg) {
                              // An empty shown means no check, so this helper cannot assert that
                              // the field opens blank.
                              if (!shown.empty()) {
                                  EXPECT_EQ(gui::get_control_text(dlg, entry), shown);
                              }
                              gui::set_control_text(dlg, entry, text);
                              gui::click_control(dlg, gui::ok_id);
                          },
                          [] { return open_goto_level_dialog(no_window); });
    }
};

// The letter makes an entry relative: from level 5, p2 gives 7, m4 gives 1 and p-2 gives 3. A bare
// sign does not, so -3 is level -3 and not 2.
TEST_F(GotoLevelDialog, goes_to_the_entered_level_and_shows_it_next_time) {
    const struct {
        const char* text;
        int level;
    } cases[] = {{"p2", 7}, {"m4", 1}, {"7", 7}, {"-3", -3}, {"p-2", 3}, {" 12 ", 12}};
    for (const auto& c : cases) {
        // Back to level 5 before each case, since a relative entry counts from wherever the
        // previous case ended.
        set_view_position(5, 0, 0);
        EXPECT_TRUE(enter(c.text)) << c.text;
        EXPECT_EQ(get_view_state().level, c.level) << c.text;
        // What is remembered is the level reached, not the text typed: after p2 the row holds 7.
        EXPECT_EQ(goto_level_[goto_level_.first()].level, c.level);
    }
    // The loop left 12 as the remembered level; without this reset the field would not open with
    // 1.
    reset_goto_level();
    set_view_position(5, 0, 0);
    driver.run(goto_level_dialog_id,
               [](window_id dlg) {
                   EXPECT_EQ(gui::get_control_text(dlg, entry), "1");  // the first opening
                   // The label follows the view while the entry field holds the remembered level,
                   // so the two differ here: 5 against 1.
                   EXPECT_EQ(gui::get_control_text(dlg, 10003), "Current Level = 5");
                   gui::click_control(dlg, gui::ok_id);
               },
               [] { return open_goto_level_dialog(no_window); });
    EXPECT_EQ(get_view_state().level, 1);
    // The view stands at level 1 by now, so p6 leads to 7, and the next opening must show 7 rather
    // than p6.
    EXPECT_TRUE(enter("p6", "1"));
    EXPECT_EQ(get_view_state().level, 7);
    EXPECT_TRUE(enter("7", "7"));
}

TEST_F(GotoLevelDialog, refused_entries_and_cancel_change_nothing) {
    set_view_position(5, 0, 0);
    // Makes 8 both the current and the remembered level, the state that every refusal below must
    // preserve.
    enter("8");
    const view_pos_row at = get_view_state();
    // Levels end at 250 either way: from 8, p246 would be 254 and m300 would be -292. Blanks are
    // accepted around a plain number, but not before the letter.
    for (const char* text : {"abc", "P2", " p2", "p", "251", "p246", "m300", "99999999999999999999", "2.5"}) {
        // Expecting 8 in the field each time also proves that the refused text before it was not
        // remembered.
        EXPECT_FALSE(enter(text, "8")) << text;
        EXPECT_EQ(get_view_state(), at) << text;
    }
    // The typed 3 is a valid level, so only Cancel can be what keeps the view and the remembered
    // level at 8.
    EXPECT_FALSE(driver.run(goto_level_dialog_id,
                            [](window_id dlg) {
                                gui::set_control_text(dlg, entry, "3");
                                gui::click_control(dlg, gui::cancel_id);
                            },
                            [] { return open_goto_level_dialog(no_window); }));
    EXPECT_EQ(get_view_state(), at);
    EXPECT_EQ(goto_level_[goto_level_.first()].level, 8);
}

TEST_F(GotoLevelDialog, every_level_opens_at_the_position_recorded_for_level_1) {
    set_para(para::lower_level_step, 30);
    set_view_position(5, 0, 0);
    // Rows hold level, x and y. Level 9 has a record of its own, far from that of level 1, so the
    // test can tell which of them the dialog used.
    prev_lev_.push_front({9, 2000, -1500});
    prev_lev_.push_front({1, 100, 50});
    EXPECT_TRUE(enter("9"));
    const view_pos_row by_dialog = get_view_state();
    // Returns to level 5 first, so that the direct call starts from the same level as the dialog
    // did.
    go_to_level(0, 0, 5);
    go_to_level(100, 50, 9);
    EXPECT_EQ(get_view_state(), by_dialog) << "level 1's record, whatever was recorded for level 9";
    go_to_level(0, 0, 5);
    go_to_level(2000, -1500, 9);
    // The counter-check: the two records give different views, so the equality above is not met by
    // chance.
    EXPECT_NE(get_view_state(), by_dialog);

    // Without a lower-level step no record counts: the level opens at (0, 0).
    set_para(para::lower_level_step, 0);
    go_to_level(0, 0, 5);
    EXPECT_TRUE(enter("9"));
    const view_pos_row plain = get_view_state();
    go_to_level(0, 0, 5);
    go_to_level(0, 0, 9);
    EXPECT_EQ(get_view_state(), plain);
}

// Fixture for the Zoom dialog, which is modeless: the tests act on its window directly instead of
// through a modal driver. Error boxes are collected as "title: text".
class ZoomDialog : public plain_view_fixture {
protected:
    std::vector<std::string> boxes;

    void SetUp() override {
        plain_view_fixture::SetUp();
        register_view_state();
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
    }
    void TearDown() override {
        // The windows are copied out first, since destroying a dialog may take its row out of the
        // table being walked.
        std::vector<window_id> open;
        for (const dialog_row& d : modelessdlg_inst_) open.push_back(d.win);
        for (window_id w : open) gui::destroy_window(w);
        plain_view_fixture::TearDown();
    }
    static window_id open() {
        // Opening reports only success, so the window is looked up in the table of modeless
        // dialogs by its dialog id.
        EXPECT_TRUE(open_zoom_dialog(no_window));
        const auto h = modelessdlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == zoom_dialog_id; });
        return h == modelessdlg_inst_.npos ? no_window : modelessdlg_inst_[h].win;
    }
    // Sends the scale box's notification by hand; the tests call it after setting the text or the
    // selection, to stand for the user's action.
    static void notify(window_id dlg, int notify_code) {
        gui::event e;
        e.kind = gui::event_kind::control;
        e.control_id = scale_combo;
        e.notify = notify_code;
        gui::send_event(dlg, e);
    }
    static void type(window_id dlg, const std::string& text) {
        gui::set_control_text(dlg, scale_combo, text);
        notify(dlg, gui::notify_code::edit_changed);
    }
    static int zoom() { return get_view_state().zoom; }
};

TEST_F(ZoomDialog, the_list_sets_the_scale_at_once_and_cancel_returns_to_the_opening_one) {
    change_view_state(view_target_zoom, view_code::set, 80);
    const window_id dlg = open();
    ASSERT_NE(dlg, no_window);
    EXPECT_EQ(gui::get_control_text(dlg, scale_combo), "80");
    EXPECT_EQ(gui::list_count(dlg, scale_combo), 275);
    EXPECT_EQ(gui::list_items(dlg, scale_combo).front(), "1");
    EXPECT_EQ(gui::get_check(dlg, fit_box), 0);
    // List positions count from 0 and scales from 1: position 274 is scale 275, and position 9 is
    // scale 10.
    gui::set_list_selection(dlg, scale_combo, 274);
    notify(dlg, gui::notify_code::selection_changed);
    EXPECT_EQ(zoom(), 275);
    gui::set_list_selection(dlg, scale_combo, 9);
    notify(dlg, gui::notify_code::selection_changed);
    EXPECT_EQ(zoom(), 10);
    gui::click_control(dlg, gui::cancel_id);
    // Cancel goes back past both selections, 275 and 10, to the 80 at opening.
    EXPECT_EQ(zoom(), 80);
    EXPECT_FALSE(gui::is_window(dlg));
    EXPECT_EQ(get_para(para::fit_on_open), 0);
}

TEST_F(ZoomDialog, typing_applies_numbers_above_25_and_refuses_those_beyond_275) {
    const window_id dlg = open();
    // A 3 may be the first digit of 30, so it leaves the scale at 100; 30 is above 25 and applies
    // at once.
    type(dlg, "3");
    EXPECT_EQ(zoom(), 100);
    type(dlg, "30");
    EXPECT_EQ(zoom(), 30);
    type(dlg, "300");
    EXPECT_EQ(zoom(), 30);
    EXPECT_EQ(boxes, std::vector<std::string>{"Zoom: Scale must be 1 to 275"});
    type(dlg, "30x");  // not a number: nothing, not even the message
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(gui::is_window(dlg));
    // Up to 25 only OK applies, and OK stores the fit option.
    type(dlg, "20");
    EXPECT_EQ(zoom(), 30);
    gui::set_check(dlg, fit_box, 1);
    gui::click_control(dlg, gui::ok_id);
    EXPECT_EQ(zoom(), 20);
    EXPECT_EQ(get_para(para::fit_on_open), 1);
    EXPECT_FALSE(gui::is_window(dlg));
}

TEST_F(ZoomDialog, ok_with_a_refused_number_keeps_the_dialog_and_stores_nothing) {
    for (const char* text : {"300", "0", "abc", "99999999999"}) {
        boxes.clear();
        const window_id dlg = open();
        gui::set_check(dlg, fit_box, 1);
        // The text is set without a notification, so the single box expected below comes from OK
        // alone. Unlike typing, OK reports text that is no number as well.
        gui::set_control_text(dlg, scale_combo, text);
        gui::click_control(dlg, gui::ok_id);
        EXPECT_EQ(boxes, std::vector<std::string>{"Zoom: Scale must be 1 to 275"}) << text;
        EXPECT_TRUE(gui::is_window(dlg)) << text;
        EXPECT_EQ(get_para(para::fit_on_open), 0) << text;
        EXPECT_EQ(zoom(), 100) << text;
        // Only one Zoom dialog can be open, so this one must close before the next case opens its
        // own.
        gui::click_control(dlg, gui::cancel_id);
    }
}

TEST_F(ZoomDialog, opens_once_and_not_over_the_print_dialog) {
    const window_id dlg = open();
    EXPECT_FALSE(open_zoom_dialog(no_window));
    gui::click_control(dlg, gui::cancel_id);
    // A bare row without a window is enough to play the print dialog, as the check goes by the
    // table.
    modelessdlg_inst_.push_front({no_window, print_dialog});
    EXPECT_FALSE(open_zoom_dialog(no_window));
    modelessdlg_inst_.clear();
    EXPECT_TRUE(open_zoom_dialog(no_window));
}

}  // namespace
}  // namespace mdr
