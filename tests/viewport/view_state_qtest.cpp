// The view's scroll bars follow the view state: they get their range and position when
// the view is made (only with "Menu" #4 on), their thumbs move with every step, thumb move
// and zoom step, and a user's move of a bar, handed to change_view_state as the view does,
// scrolls the view.
#include "viewport/view_state.h"

#include <gtest/gtest.h>


#include "document/open_document.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "platform/gui/user_input.h"
#include "platform/gui/windows.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "support/document_fixture.h"

namespace mdr {
namespace {

// Puts a frame and a child view with scroll bars into the toolkit and checks that the bars and the
// view state stay in step both ways. From the program's side a test calls change_view_state,
// set_view_position or restore_view_position and reads the thumbs back. From the user's side a
// simulated scroll becomes an event that the view's handler passes to change_view_state. The view
// state lives outside the fixture, so it is reset before and after every test, and
// init_view_scrollbars has to run before the bars have the view's range.
class ViewScrollBars : public testing_support::document_fixture {
protected:
    window_id frame = no_window;
    window_id view = no_window;

    void SetUp() override {
        document_fixture::SetUp();
        reset_view_state();
        frame = gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, 600, 400}, false, false,
                                    [](window_id, const gui::event&) -> gui::result { return std::nullopt; }});
        main_inst_.push_back({frame});
        // The view hands its scroll events to change_view_state, bar and code unchanged.
        gui::window_spec s{gui::window_kind::child, frame, "", {0, 0, 400, 300}, false, true,
                           [](window_id, const gui::event& e) -> gui::result {
                               if (e.kind != gui::event_kind::scroll) return std::nullopt;
                               // The event's bar number serves directly as the target and its
                               // notify value as the view code, so the toolkit's numbers for bars
                               // and scroll codes have to agree with those of the view state. e.x
                               // carries the thumb's position.
                               change_view_state(e.button, e.notify, e.x);
                               return 0;
                           },
                           true};
        view = gui::create_window(s);
        view_inst_.push_back({view});
    }
    void TearDown() override {
        gui::destroy_window(frame);
        reset_view_state();
        document_fixture::TearDown();
    }

    // Asks the toolkit and not the view state, so a test sees what the bar shows even where the
    // two differ, as after a set.
    int thumb(int bar) const { return gui::scroll_pos(view, bar); }
};

TEST_F(ViewScrollBars, InitGivesRangeAndPositionOnlyWhenShown) {
    set_view_field(0, 300);
    set_view_field(1, -40);
    regi_set_int("Menu", 4, 0);
    // With the setting at 0 the call leaves the bars alone: the thumb stays at 0 although the
    // state already holds 300.
    init_view_scrollbars(view);
    EXPECT_EQ(thumb(gui::horizontal_bar), 0);
    gui::set_scroll_pos(view, gui::vertical_bar, -5);  // still the toolkit's 0..99
    EXPECT_EQ(thumb(gui::vertical_bar), 0);

    regi_set_int("Menu", 4, 1);
    init_view_scrollbars(view);
    EXPECT_EQ(thumb(gui::horizontal_bar), 300);
    EXPECT_EQ(thumb(gui::vertical_bar), -40);
    // The toolkit clamps a position to the bar's range, so overshooting reveals the range that
    // init gave: -5000 stops at -2000, and 5000 below stops at 2000.
    gui::set_scroll_pos(view, gui::vertical_bar, -5000);
    EXPECT_EQ(thumb(gui::vertical_bar), -2000);
    gui::set_scroll_pos(view, gui::horizontal_bar, 5000);
    EXPECT_EQ(thumb(gui::horizontal_bar), 2000);
}

TEST_F(ViewScrollBars, ThumbsFollowStepsZoomAndPositions) {
    regi_set_int("Menu", 4, 1);
    init_view_scrollbars(view);
    EXPECT_TRUE(change_view_state(view_target_scroll_y, view_code::line_down, 0));
    EXPECT_EQ(thumb(gui::vertical_bar), 40);
    EXPECT_TRUE(change_view_state(view_target_scroll_x, view_code::thumb_position, -100));
    EXPECT_EQ(thumb(gui::horizontal_bar), -100);
    // One step multiplies the scale by 1.1 and the position with it: -100 becomes -110 and 40
    // becomes 44.
    EXPECT_TRUE(change_view_state(view_target_zoom, view_code::zoom_in, 0));
    EXPECT_EQ(thumb(gui::horizontal_bar), -110);
    EXPECT_EQ(thumb(gui::vertical_bar), 44);

    EXPECT_TRUE(change_view_state(view_target_scroll_y, view_code::thumb_position, 1900));
    // 1900 * 1.1 = 2090 lies past 2000. The horizontal -110 would still fit as -121, but the step
    // is refused as a whole.
    EXPECT_FALSE(change_view_state(view_target_zoom, view_code::zoom_in, 0));  // refused: the thumbs stay
    EXPECT_EQ(thumb(gui::horizontal_bar), -110);
    EXPECT_EQ(thumb(gui::vertical_bar), 1900);

    EXPECT_TRUE(change_view_state(view_target_scroll_x, view_code::set, 700));  // a set leaves the thumb to its caller
    EXPECT_EQ(thumb(gui::horizontal_bar), -110);
    // Unlike a set, this call moves both thumbs itself, and it clamps instead of refusing: 9000
    // becomes 2000.
    set_view_position(2, 9000, 15);
    EXPECT_EQ(thumb(gui::horizontal_bar), 2000);
    EXPECT_EQ(thumb(gui::vertical_bar), 15);
}

TEST_F(ViewScrollBars, UserMovesOfTheBarsScrollTheView) {
    regi_set_int("Menu", 4, 1);
    init_view_scrollbars(view);
    gui::user_scroll_step(view, gui::vertical_bar, gui::scroll_code::page_down);
    EXPECT_EQ(get_view_state().scroll_y, 200);
    EXPECT_EQ(thumb(gui::vertical_bar), 200);
    gui::user_scroll_step(view, gui::horizontal_bar, gui::scroll_code::line_up);
    EXPECT_EQ(get_view_state().scroll_x, -40);
    EXPECT_EQ(thumb(gui::horizontal_bar), -40);
    // The wheel then moves the bar used last.
    EXPECT_TRUE(change_view_state(view_target_wheel, 1, 0));
    // Forward on the wheel is a line up, here of the horizontal bar: -40 - 40 = -80.
    EXPECT_EQ(get_view_state().scroll_x, -80);

    gui::user_press_thumb(view, gui::vertical_bar);
    gui::user_move_thumb(view, gui::vertical_bar, -1500);
    EXPECT_EQ(get_view_state().scroll_y, -1500);  // thumb track scrolls while dragging
    // Letting go must not scroll again: whatever events end the drag, state and thumb stay where
    // the last move put them.
    gui::user_release_thumb(view, gui::vertical_bar);
    EXPECT_EQ(get_view_state().scroll_y, -1500);
    EXPECT_EQ(thumb(gui::vertical_bar), -1500);
}

TEST_F(ViewScrollBars, RestoringAnOpenedDocumentsPositionMayFitTheWindow) {
    register_view_state();
    // The stored level counts from 0 and the view's from 1, so this 1 comes back as level 2.
    set_para(para::current_level, 1);
    set_para(para::scroll_x, 120);
    set_para(para::scroll_y, -80);
    regi_set_int("Menu", 4, 1);
    init_view_scrollbars(view);
    (void)take_change_marks();
    // The marks were emptied just before, so a fit_window mark found below could only come from
    // this call.
    restore_view_position();
    EXPECT_EQ(get_view_state().level, 2);
    EXPECT_EQ(thumb(gui::horizontal_bar), 120);
    EXPECT_EQ(thumb(gui::vertical_bar), -80);
    EXPECT_FALSE(pending_change_marks().fit_window);

    set_para(para::fit_on_open, 1);
    restore_view_position();
    EXPECT_TRUE(pending_change_marks().fit_window);
}

}  // namespace
}  // namespace mdr
