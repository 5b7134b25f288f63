// The toolkit side of dragging text between instances: which of our windows lies under a
// point, which toolkit drags the program hears (its own type only, never over the cap),
// and when a drag beyond our windows is refused.
#include "platform/gui/drag_drop.h"

#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gui/windows.h"

namespace mdr::gui {
namespace {

// Tries dragging text against a frame with a child window inside it, both made anew for each test
// and destroyed after it. The tests turn client points into screen points to ask which window lies
// there, send drag events by hand and record what the installed handler hears, and start outward
// drags through a runner of their own. The handler and the runner are installed through free
// functions rather than held by the fixture, so tear-down empties both before the windows go.
class ToolkitDrag : public ::testing::Test {
protected:
    void SetUp() override {
        frame = create_window({window_kind::frame, no_window, "dd", {0, 0, 400, 200}, false, true, {}});
        child = create_window({window_kind::child, frame, "", {50, 20, 150, 120}, false, true, {}});
        process_pending_events();
    }
    void TearDown() override {
        set_incoming_drag_handler({});
        set_outside_drag_runner({});
        destroy_window(frame);
        process_pending_events();
    }
    window_id frame = no_window, child = no_window;
};

TEST_F(ToolkitDrag, WindowAtFindsTheInnermostWindowAndItsClientPoint) {
    // The client point put in must come back out, so the check holds wherever the frame was placed
    // on the screen.
    window_under u = window_at(client_to_screen(child, {7, 9}));
    EXPECT_TRUE(u.over_program);
    EXPECT_EQ(u.window, child);
    EXPECT_EQ(u.point, (screen_point{7, 9}));
    // This point lies right of and below the child, so the frame itself is the innermost window.
    u = window_at(client_to_screen(frame, {300, 150}));
    EXPECT_EQ(u.window, frame);
    EXPECT_EQ(u.point, (screen_point{300, 150}));
    u = window_at(client_to_screen(frame, {3000, 3000}));
    EXPECT_FALSE(u.over_program);
    EXPECT_EQ(u.window, no_window);
}

TEST_F(ToolkitDrag, OnlyDragsOfOurTypeWithinTheCapAreHeard) {
    struct heard_drag {
        incoming_phase phase;
        window_id window;
        screen_point point;
        std::string payload;
    };
    std::vector<heard_drag> heard;
    // The handler accepts drags for the child and refuses them for the frame, and its answer is
    // what user_drag_event returns below.
    set_incoming_drag_handler([&](const incoming_drag& d) {
        heard.push_back({d.phase, d.window, d.point, d.payload ? *d.payload : "-"});
        return d.window == child;
    });
    // The length is given because a zero byte sits inside; with the 0xFF, which no UTF-8 text
    // holds, it shows that the payload travels as plain bytes.
    const std::string bytes("a\0b\xFF", 4);
    EXPECT_TRUE(user_drag_event(child, incoming_phase::enter, {1, 2}, private_drag_type, bytes));
    EXPECT_TRUE(user_drag_event(child, incoming_phase::move, {3, 4}, private_drag_type, bytes));
    user_drag_event(child, incoming_phase::leave, {}, private_drag_type, {});
    EXPECT_TRUE(user_drag_event(child, incoming_phase::enter, {1, 2}, private_drag_type, bytes));
    EXPECT_TRUE(user_drag_event(child, incoming_phase::drop, {5, 6}, private_drag_type, bytes));
    // A window that refuses the drag on entry hears no more of it, as the toolkit has it.
    EXPECT_FALSE(user_drag_event(frame, incoming_phase::enter, {1, 2}, private_drag_type, bytes));
    user_drag_event(frame, incoming_phase::leave, {}, private_drag_type, {});
    const incoming_phase order[] = {incoming_phase::enter, incoming_phase::move, incoming_phase::leave,
                                    incoming_phase::enter, incoming_phase::drop, incoming_phase::enter};
    // Stops here on a wrong count, since the checks below index up to heard[5].
    ASSERT_EQ(heard.size(), std::size(order));
    for (std::size_t i = 0; i < heard.size(); ++i) EXPECT_EQ(heard[i].phase, order[i]) << i;
    EXPECT_EQ(heard[1].window, child);
    EXPECT_EQ(heard[1].point, (screen_point{3, 4}));
    EXPECT_EQ(heard[1].payload, bytes);
    EXPECT_EQ(heard[2].payload, "-");  // leave carries nothing
    EXPECT_EQ(heard[4].point, (screen_point{5, 6}));
    EXPECT_EQ(heard[4].payload, bytes);
    EXPECT_EQ(heard[5].window, frame);

    // The accepting handler is still installed, so a false answer together with an empty list
    // shows that the drag was turned away before the handler was asked.
    heard.clear();
    EXPECT_FALSE(user_drag_event(child, incoming_phase::enter, {1, 2}, "text/plain", bytes));
    EXPECT_FALSE(user_drag_event(child, incoming_phase::drop, {1, 2}, "text/plain", bytes));
    // One byte over the cap, the smallest payload that must be refused.
    const std::string over(max_drag_payload + 1, 'x');
    EXPECT_FALSE(user_drag_event(child, incoming_phase::enter, {1, 2}, private_drag_type, over));
    EXPECT_FALSE(user_drag_event(child, incoming_phase::drop, {1, 2}, private_drag_type, over));
    EXPECT_TRUE(heard.empty());

    // A hearer that throws refuses the drag; the error goes no further.
    set_incoming_drag_handler([](const incoming_drag&) -> bool { throw std::runtime_error("x"); });
    EXPECT_FALSE(user_drag_event(child, incoming_phase::drop, {1, 2}, private_drag_type, bytes));
}

TEST_F(ToolkitDrag, DragsBeyondOurWindowsAreRefusedWhenTheyCannotRun) {
    int runs = 0;
    // Starts as true, so that false afterwards proves the runner ran and its inner call was
    // refused.
    bool nested = true;
    set_outside_drag_runner([&](window_id, const std::string&) {
        ++runs;
        nested = run_outside_drag(child, "again");  // one drag at a time
        return true;
    });
    EXPECT_TRUE(run_outside_drag(child, "p"));
    EXPECT_FALSE(nested);
    EXPECT_FALSE(run_outside_drag(child, std::string(max_drag_payload + 1, 'x')));
    EXPECT_FALSE(run_outside_drag(9999999, "p"));
    // The oversized payload and the unknown window were refused without reaching the runner.
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace mdr::gui
