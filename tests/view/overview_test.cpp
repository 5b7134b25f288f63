// The Overview's arithmetic: a drag scrolls by the dragged pixels scaled by the zoom over
// the screen width (both axes by the width), and the docked form fills the top of the left
// column beside the view.
#include "view/overview.h"
#include "viewport/view_layout.h"

#include <gtest/gtest.h>

namespace mdr {
namespace {

struct drag_case {
    int dx, dy;
    std::int32_t scroll_x, scroll_y, zoom;
    int screen_width;
    scroll_xy expected;
};

class OverviewDrag : public testing::TestWithParam<drag_case> {};

TEST_P(OverviewDrag, ScrollsWithTheHand) {
    const drag_case& c = GetParam();
    EXPECT_EQ(overview_drag_target(c.dx, c.dy, c.scroll_x, c.scroll_y, c.zoom, c.screen_width), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, OverviewDrag,
                         testing::Values(
                             // 8400 × 100 / 1024 = 820.3: right by 100 lowers ScrollX by 820.
                             drag_case{100, 0, 0, 0, 100, 1024, {-820, 0}},
                             // The vertical step uses the screen width too.
                             drag_case{0, -100, 10, 20, 100, 1024, {10, 840}},
                             // Halves round away from zero, as the platform's MulDiv does.
                             drag_case{1, 1, 0, 0, 25, 4200, {-1, -1}},
                             drag_case{-1, 0, 0, 0, 25, 4200, {1, 0}},
                             drag_case{50, 0, 300, 0, 200, 1280, {300 - 656, 0}}));

TEST(OverviewDocked, TopOfTheLeftColumn) {
    // View at (131, 57): the docked Overview is 127 wide and "Window" #6 − 6 high.
    EXPECT_EQ(docked_overview_rect({131, 57, 900, 700}, 90), (gui::screen_rect{0, 60, 127, 144}));
}

}  // namespace
}  // namespace mdr
