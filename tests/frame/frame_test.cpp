// The frame decides its start state from the stored rectangle.
#include "frame/frame.h"

#include <gtest/gtest.h>

namespace mdr {
namespace {

TEST(FrameStart, StoredRectangleDecidesNormalOrMaximized) {
    struct state_case {
        int l, t, r, b, state;
    };
    const state_case cases[] = {
        {0, 0, 0, 0, frame_state_maximized},      // never stored
        {100, 50, 900, 650, frame_state_normal},  // fits a 1024 x 768 screen
        {450, 50, 900, 650, frame_state_maximized},  // left too far right
        {10, 10, 150, 120, frame_state_normal},
        {100, 50, 1100, 650, frame_state_maximized},  // beyond the screen
        {-4, -4, 1028, 740, frame_state_maximized},   // maximized at the last close
        {100, 50, 900, 742, frame_state_maximized},   // within 27 of the bottom
    };
    for (const state_case& c : cases)
        EXPECT_EQ(initial_frame_state(c.l, c.t, c.r, c.b, 1024, 768), c.state) << c.l << "," << c.r << "," << c.b;
    EXPECT_EQ(frame_rect_from_settings(10, 10, 150, 120, 1024, 768), (frame_placement{10, 10, 260, 210}));
    EXPECT_EQ(frame_rect_from_settings(100, 50, 900, 650, 1024, 768), (frame_placement{100, 50, 900, 650}));
    EXPECT_EQ(frame_rect_from_settings(2000, -5, 3000, 100, 1024, 768), (frame_placement{974, 0, 1224, 200}));
}

}  // namespace
}  // namespace mdr
