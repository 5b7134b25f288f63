// The Shift dialog driven as the user would: a held arrow moves faster cycle by cycle and
// stops on release, on a release it never heard, and when the dialog closes; the keyboard
// moves nothing; a level button is one undo step that Undo takes back whole; a refused one
// leaves no step and no changed mark.
#include "levels/shift_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/undo_records.h"
#include "editing/undo/undo.h"
#include "levels/shift_command.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/mouse_state.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/selection.h"
#include "shell/state/status_item_codes.h"
#include "support/after_event.h"
#include "support/change_probe.h"
#include "support/modal_driver.h"
#include "support/plain_view_fixture.h"
#include "support/private_settings_folder.h"
#include "support/rows.h"
#include "support/undo_steps.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using testing_support::object_at;
using testing_support::shape_on;

class ShiftDialog : public plain_view_fixture {
protected:
    testing_support::private_settings_folder settings{"shift_dialog"};
    testing_support::modal_driver driver;
    std::vector<std::string> boxes;
    testing_support::changed_flag_probe modified;
    bool held = true;

    void SetUp() override {
        plain_view_fixture::SetUp();
        register_view_state();
        clear_undo_tables();
        load_level_masks();
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
        regi_set_int("File", 3, 1);
        gui::set_left_button_source([this] { return held; });
    }
    void TearDown() override {
        gui::set_left_button_source({});
        clear_undo_tables();
        clear_document_tables();
        load_level_masks();
        plain_view_fixture::TearDown();
    }
    void run(std::function<void(window_id)> actions) {
        driver.run(shift_dialog_id, std::move(actions), [] { EXPECT_FALSE(open_shift_dialog(no_window)); });
    }
    static void tick(window_id dlg) {
        gui::event e;
        e.kind = gui::event_kind::timer;
        e.timer_id = shift_hold_timer;
        gui::send_event(dlg, e);
    }
    static const object_row& object(std::uint16_t ref) { return *j_.find(by_key, ref); }
};

bool same_records(const std::vector<document_record>& a, const std::vector<document_record>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!records_equal(a[i], b[i])) return false;
    return true;
}

TEST_F(ShiftDialog, a_held_arrow_speeds_up_to_six_units_and_stops_on_release) {
    j_.push_back(object_at(1, 1, 0, 0));
    set_view_position(1, 0, 0);
    std::vector<int> waits;
    std::vector<std::int32_t> places;
    run([&](window_id dlg) {
        gui::press_control(dlg, shift_button::right, true);
        for (int cycle = 0; cycle < 8; ++cycle) {
            waits.push_back(gui::timer_interval(dlg, shift_hold_timer).value_or(-1));
            places.push_back(object(1).x);
            EXPECT_EQ(modified, 0) << "not marked while held";
            if (cycle < 7) tick(dlg);
        }
        gui::press_control(dlg, shift_button::right, false);
        EXPECT_FALSE(gui::timer_interval(dlg, shift_hold_timer));
        tick(dlg);  // a tick already on its way moves nothing
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_EQ(waits, (std::vector<int>{100, 50, 30, 20, 20, 10, 10, 10}));
    EXPECT_EQ(places, (std::vector<std::int32_t>{1, 3, 6, 10, 15, 21, 27, 33}));
    EXPECT_EQ(object(1).x, 33);
    EXPECT_EQ(modified, 1) << "marked changed once, at the release";
    EXPECT_TRUE(undoq_.empty()) << "the arrows make no undo step";
}

TEST_F(ShiftDialog, the_hold_ends_on_a_lost_release_and_on_closing_and_the_keyboard_moves_nothing) {
    j_.push_back(object_at(1, 1, 0, 0));
    set_view_position(1, 0, 0);
    run([&](window_id dlg) {
        // Space on the button presses it with the mouse button up.
        held = false;
        gui::press_control(dlg, shift_button::up, true);
        gui::press_control(dlg, shift_button::up, false);
        EXPECT_EQ(object(1).y, 0);

        // The mouse let go somewhere else: the next cycle notices and stops.
        held = true;
        gui::press_control(dlg, shift_button::up, true);
        held = false;
        tick(dlg);
        EXPECT_EQ(object(1).y, 1);
        EXPECT_FALSE(gui::timer_interval(dlg, shift_hold_timer));
        EXPECT_EQ(modified, 1);
        modified = 0;

        // Closed while held.
        held = true;
        gui::press_control(dlg, shift_button::left, true);
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_EQ(object(1).x, -1);
    EXPECT_EQ(modified, 1);
    run([&](window_id dlg) {
        tick(dlg);  // nothing is held in the new dialog
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_EQ(object(1).x, -1);
}

// The round trip a user makes: open a level below, Undo, and the document is as it was,
// down to the order of its rows, hidden levels, points and marks notwithstanding.
TEST_F(ShiftDialog, insert_empty_level_below_is_one_step_that_undo_takes_back_whole) {
    for (std::int32_t l = 1; l <= 5; ++l) j_.push_back(object_at(static_cast<std::uint16_t>(l), l, 10 * l, 0));
    s_.push_back(shape_on(9, 1, 4, {0, 10, 10, 0}));
    s_.push_back(shape_on(9, 1, 2, {20, 10, 30, 0}));  // a group over two levels
    xy_.push_back({0, 4, 5, 5, 0});
    xy_.push_back({0, 2, 5, 5, 0});
    set_para(para::lowest_level, 1);
    set_para(para::highest_level, 5);
    toggle_hidden_level(4);
    mark_object(5);
    modified = 0;
    set_view_position(3, 0, 0);
    // The counts stand in the parameters as after any event, so that the step alone differs.
    mark_status_changed(status_item::counts);
    testing_support::end_event();
    const std::vector<document_record> start = all_document_records();

    run([](window_id dlg) {
        gui::click_control(dlg, shift_button::insert_level);
        gui::click_control(dlg, gui::cancel_id);
    });
    std::vector<std::int32_t> levels;
    for (const object_row& o : j_) levels.push_back(o.level);
    EXPECT_EQ(levels, (std::vector<std::int32_t>{1, 2, 3, 5, 6}));
    EXPECT_EQ(xy_[xy_.first()].level, 5);
    EXPECT_EQ(get_para(para::highest_level), 6);
    EXPECT_EQ(testing_support::undo_step_names(), std::vector<std::string>{"Move Levels Up"});
    EXPECT_TRUE(marked_obj_.empty());
    EXPECT_GE(modified, 1);
    const std::vector<document_record> inserted = all_document_records();

    edit_command(edit_code::undo);
    EXPECT_TRUE(same_records(all_document_records(), start));
    edit_command(edit_code::redo);
    EXPECT_TRUE(same_records(all_document_records(), inserted));
}

TEST_F(ShiftDialog, a_refused_level_button_leaves_no_step_and_no_changed_mark) {
    j_.push_back(object_at(1, 3, 0, 0));
    j_.push_back(object_at(2, 1, 0, 0));
    toggle_locked_level(2);
    modified = 0;
    set_view_position(1, 0, 0);
    run([](window_id dlg) {
        gui::click_control(dlg, shift_button::interchange);  // level 2 is locked
        set_view_position(3, 0, 0);
        gui::click_control(dlg, shift_button::delete_level);  // level 3 holds Object 1
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_EQ(object(1).level, 3);
    EXPECT_EQ(object(2).level, 1);
    EXPECT_TRUE(undoq_.empty());
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Locked Level: Attempting to change entities in a locked Level",
                                               "Error: Curr Level is not empty"}));
}

}  // namespace
}  // namespace mdr
