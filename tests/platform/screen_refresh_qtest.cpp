// Showing what was drawn from inside a long handler runs no handler: a due paint, a posted
// event and an invalidation all wait until the program returns to its events, in order.
#include "platform/gui/screen_refresh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"

namespace mdr::gui {
namespace {

TEST(ScreenRefresh, ShowsTheBackingAndLeavesPaintsAndPostedEventsWaiting) {
    std::vector<std::string> seen;
    handler h = [&seen](window_id, const event& e) -> result {
        if (e.kind == event_kind::update) seen.push_back("update");
        if (e.kind == event_kind::user) seen.push_back("user");
        return std::nullopt;
    };
    const window_id frame = create_window({window_kind::frame, no_window, "t", {10, 10, 200, 150}, false, true, h});
    process_pending_events();
    seen.clear();

    event e;
    e.kind = event_kind::user;
    post_event(frame, e);
    invalidate(frame);
    draw_context dc = draw_context::for_window(frame);
    dc.fill_rect(0, 0, 10, 10, black);
    dc.flush();
    show_drawing_now();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(dc.device_pixel(5, 5), black);  // the drawing stays; nothing painted over it

    process_pending_events();
    EXPECT_EQ(seen.front(), "user");
    EXPECT_NE(std::find(seen.begin(), seen.end(), "update"), seen.end());
    destroy_window(frame);
    process_pending_events();
}

}  // namespace
}  // namespace mdr::gui
