// The view hands the mouse to the drag machine: a click on empty space makes an Object with
// its name box, an Object dragged by its marking zone moves as one step, the press after a
// popup only ends the popup, and no drag figure stays on screen after the release.
#include "view/view_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "document/level_masks.h"
#include "document/records.h"
#include "editing/arrange/fitting_commands.h"
#include "editing/create/connect_marked.h"
#include "editing/create/create_object.h"
#include "editing/create/text_box.h"
#include "editing/marking/hit_test.h"
#include "editing/undo/undo.h"
#include "entities/object_services.h"
#include "platform/clock.h"
#include "platform/gui/draw.h"
#include "platform/gui/mouse_state.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "support/after_event.h"
#include "support/diagram_support.h"
#include "support/live_view_window.h"
#include "support/plain_view_fixture.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"
#include "support/undo_steps.h"
#include "viewport/drag_state.h"
#include "viewport/drawn_rects.h"

namespace mdr {
namespace {

using pixels = std::vector<gui::colour>;

// Drives a live view inside a frame window with made-up mouse events. Each test sends events
// through send(), which keeps the simulated button in step and lets the view repaint, and then
// checks the state tables, the current drag, the undo steps or the view's pixels.
class ViewMouse : public testing::Test {
protected:
    testing_support::private_settings_folder settings{"view-mouse", {.settings = "settings"}};
    window_id frame = no_window;
    window_id view = no_window;

    // Starts from emptied tables and hooks, so reset() has to come before the windows and
    // registrations, which it would otherwise wipe out. The button and clock sources capture this
    // fixture and read its members at every call, so a test changes them simply by assigning.
    void SetUp() override {
        reset();
        gui::window_spec frame_desc;
        frame_desc.kind = gui::window_kind::frame;
        frame_desc.rect = {0, 0, 1000, 800};
        frame = gui::create_window(frame_desc);
        main_inst_.push_back({frame});
        view = testing_support::live_view_window(frame, 900, 700);
        register_create_object();
        gui::set_left_button_source([this] { return held; });
        set_clock([this] { return now; });
        settle();
    }
    void TearDown() override {
        // The source captures this fixture, so it is taken out before the fixture is gone. Events
        // left by destroying the frame are then run before reset() empties the tables.
        gui::set_left_button_source({});
        gui::destroy_window(frame);
        gui::process_pending_events();
        reset();
    }
    static void reset() {
        testing_support::reset_all_hooks();
        testing_support::reset_program_state();
        clear_undo_tables();
        load_level_masks();
        obj_defaults_.clear();
        textbox_made_object_.clear();
        textbox_keypressed_.clear();
    }
    // Pumps events only while the view has an area waiting for repaint, and returns at once when
    // there is none. The limit of 20 rounds keeps a view that invalidates itself on every paint
    // from hanging the test.
    void settle() {
        for (int i = 0; i < 20 && gui::pending_update_rect(view) != gui::screen_rect{}; ++i) gui::process_pending_events();
    }
    bool held = false;
    // Stands still until later() moves it, so elapsed time in a test never depends on the speed of
    // the machine.
    std::chrono::system_clock::time_point now{std::chrono::milliseconds(1'000'000)};
    void later(int ms) { now += std::chrono::milliseconds(ms); }

    // Updates held before delivery, so a handler that asks for the button state sees the one that
    // belongs to the event. Only button 0 counts as held; a move leaves the state alone, which
    // keeps a drag going between press and release.
    void send(gui::event_kind kind, gui::point at, int button = 0, int keys = 0) {
        gui::event e;
        e.kind = kind;
        e.x = at.x;
        e.y = at.y;
        e.button = button;
        e.key_state = keys;
        if (kind == gui::event_kind::mousedown) held = button == 0;
        if (kind == gui::event_kind::mouseup) held = false;
        testing_support::deliver_event(view, e);
        settle();
    }
    // Takes document coordinates; value() throws when the point has no device position, which
    // fails the test.
    gui::point device(int x, int y) const { return view_document_to_device({x, y}).value(); }
    pixels snapshot() const { return testing_support::window_pixels(view); }
    static std::vector<std::string> steps() { return testing_support::undo_step_names(); }
};

TEST_F(ViewMouse, AClickOnEmptySpaceMakesAnObjectWithItsNameBox) {
    const gui::point at = device(0, 0);
    send(gui::event_kind::mousedown, at);
    // The press leaves a row here that the release must take away again.
    EXPECT_FALSE(lbuttondown_.empty());
    send(gui::event_kind::mouseup, at);
    EXPECT_TRUE(lbuttondown_.empty());
    EXPECT_EQ(current_drag(), nullptr);
    ASSERT_EQ(j_.size(), 1u);
    ASSERT_FALSE(textbox_inst_.empty());
    EXPECT_EQ(textbox_inst_[textbox_inst_.first()].ref1, j_[j_.first()].ref);
    // The next press only ends the box's editing, and the Object left unnamed goes again.
    send(gui::event_kind::mousedown, device(300, -200));
    send(gui::event_kind::mouseup, device(300, -200));
    EXPECT_TRUE(j_.empty());
    EXPECT_TRUE(textbox_inst_.empty());
}

TEST_F(ViewMouse, AnObjectDraggedByItsMarkingZoneMovesAsOneStepAndLeavesNoFigure) {
    testing_support::place_object(1, 1, 0, 0);
    gui::invalidate(view);
    settle();
    // Read only after the repaint above has settled; value() throws if the Object has no
    // rectangle.
    const rect r = get_object_rect(1).value();
    // Five units inside the left edge, at half height, a press starts a move; the same distance
    // inside the right edge it starts a Link.
    const gui::point grip = device(r.left + 5, (r.top + r.bottom) / 2);
    const pixels before = snapshot();
    send(gui::event_kind::mousedown, grip);
    ASSERT_NE(current_drag(), nullptr);
    EXPECT_EQ(current_drag()->mode, drag_mode::move_objects);
    // Out and back: the figure follows, and a release where it began is a click that marks.
    send(gui::event_kind::mousemove, {grip.x + 60, grip.y + 40});
    EXPECT_NE(snapshot(), before);
    send(gui::event_kind::mousemove, grip);
    send(gui::event_kind::mouseup, grip);
    EXPECT_EQ(current_drag(), nullptr);
    EXPECT_TRUE(steps().empty());
    // Taken before a forced full repaint. A figure left on screen would be in this picture but not
    // in the repainted one, so the two would differ.
    const pixels clicked = snapshot();
    gui::invalidate(view);
    settle();
    EXPECT_EQ(snapshot(), clicked);  // no figure left beside the marked Object

    // The click above marked the Object; unmarking it lets the second drag start from the same
    // state as the first.
    marked_obj_.clear();
    gui::invalidate(view);
    settle();
    send(gui::event_kind::mousedown, grip);
    send(gui::event_kind::mousemove, {grip.x + 100, grip.y});
    send(gui::event_kind::mouseup, {grip.x + 100, grip.y});
    // The out-and-back drag recorded nothing, so this single entry comes from the second drag
    // alone.
    EXPECT_EQ(steps(), std::vector<std::string>{"Move Object"});
    EXPECT_GT(j_.find(by_key, 1)->x, 0);
}

// A Link dragged out into empty space makes an Object there; leaving its name box untouched
// keeps the Object, which the Link now needs.
TEST_F(ViewMouse, ALinkDraggedIntoEmptySpaceKeepsItsNewObject) {
    testing_support::place_object(1, 1, 0, 0);
    gui::invalidate(view);
    settle();
    const rect r = get_object_rect(1).value();
    const gui::point from = device(r.right - 5, (r.top + r.bottom) / 2);
    send(gui::event_kind::mousedown, from);
    ASSERT_NE(current_drag(), nullptr);
    EXPECT_EQ(current_drag()->mode, drag_mode::link);
    send(gui::event_kind::mousemove, {from.x + 150, from.y + 150});
    // Puts 1.5 seconds between the two moves; without it the whole drag would happen at one
    // instant of the test's clock.
    later(1500);
    send(gui::event_kind::mousemove, {from.x + 300, from.y + 300});
    send(gui::event_kind::mouseup, {from.x + 300, from.y + 300});
    ASSERT_EQ(j_.size(), 2u);
    ASSERT_EQ(b_.size(), 1u);
    ASSERT_FALSE(textbox_inst_.empty());
    // A press elsewhere ends the box without a name having been typed, as in the plain click test,
    // but here both Objects and the Link must remain.
    send(gui::event_kind::mousedown, device(-300, 300));
    send(gui::event_kind::mouseup, device(-300, 300));
    EXPECT_TRUE(textbox_inst_.empty());
    EXPECT_EQ(j_.size(), 2u);
    EXPECT_EQ(b_.size(), 1u);
}

TEST_F(ViewMouse, ThePressAfterAPopupOnlyEndsThePopupAndOtherButtonsDragNothing) {
    // Only the table row stands for the popup; no popup window is opened. The same click without
    // this row makes an Object, so the row alone accounts for the empty table below.
    popup_menu_inst_.push_back({10992, 1, 0, {}});
    send(gui::event_kind::mousedown, device(0, 0));
    send(gui::event_kind::mouseup, device(0, 0));
    EXPECT_TRUE(popup_menu_inst_.empty());
    EXPECT_TRUE(j_.empty());
    // The popup row is gone by now, so a left press here would start a new Object. With button 2,
    // held stays false as well, so neither the event nor the button source reports a left press.
    send(gui::event_kind::mousedown, device(0, 0), 2);
    EXPECT_TRUE(lbuttondown_.empty());
    EXPECT_EQ(current_drag(), nullptr);
    send(gui::event_kind::mouseup, device(0, 0), 2);
    EXPECT_TRUE(j_.empty());
}

}  // namespace
}  // namespace mdr
