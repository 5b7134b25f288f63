// The arithmetic of the drawing primitives: Bezier samples from t = 1 down to t = 0 with
// truncating division, colour channels split and shaded without spilling into each other.
#include "render/primitives.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace mdr {
namespace {

struct bezier_case {
    const char* name;
    std::array<int, 4> c;
    std::array<int, 11> expected;
};

const bezier_case bezier_cases[] = {
    {"s_curve", {0, 0, 100, 100}, {100, 97, 89, 78, 64, 50, 35, 21, 10, 2, 0}},
    {"constant", {-40, -40, -40, -40}, {-40, -40, -40, -40, -40, -40, -40, -40, -40, -40, -40}},
    {"straight_line", {0, 100, 200, 300}, {300, 270, 240, 210, 180, 150, 120, 90, 60, 30, 0}},
    {"falling_with_offset", {1000, 1000, 0, 0}, {0, 28, 104, 216, 352, 500, 648, 784, 896, 972, 1000}},
    // Division truncates toward zero: -97.2 gives -97, not -98.
    {"negative_values", {0, 0, -100, -100}, {-100, -97, -89, -78, -64, -50, -35, -21, -10, -2, 0}},
};

TEST(BezierCoords, SamplesElevenValuesFromEndToStart) {
    for (const bezier_case& t : bezier_cases) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(bezier_coords(t.c[0], t.c[1], t.c[2], t.c[3]), t.expected);
    }
}

TEST(BezierCoords, ExtremeControlsStayInTheIntRange) {
    const std::array<int, 11> s = bezier_coords(INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    EXPECT_EQ(s.front(), INT_MAX);
    EXPECT_EQ(s.back(), INT_MIN);
}

TEST(Colours, SplitRgbGivesTheThreeChannels) {
    EXPECT_EQ(split_rgb(64 + 256 * 128 + 65536 * 255), (rgb_parts{64, 128, 255}));
    EXPECT_EQ(split_rgb(0), (rgb_parts{0, 0, 0}));
    EXPECT_EQ(split_rgb(gui::white), (rgb_parts{255, 255, 255}));
}

TEST(Colours, ShadeColorsScalesEveryChannelBy128ths) {
    const auto [a, b, c] = shade_colors(gui::rgb(128, 64, 255), 118, 104, 90);
    EXPECT_EQ(a, gui::rgb(118, 59, 235));
    EXPECT_EQ(b, gui::rgb(104, 52, 207));
    EXPECT_EQ(c, gui::rgb(90, 45, 179));
}

TEST(Colours, ShadeColorsKeepsEachChannelWithinItsByte) {
    // 255 * 200 / 128 would carry into the next channel; it stays at 255, and a negative
    // factor gives 0 rather than borrowing.
    const auto [up, none, down] = shade_colors(gui::rgb(255, 10, 0), 200, 0, -5);
    EXPECT_EQ(up, gui::rgb(255, 15, 0));
    EXPECT_EQ(none, gui::black);
    EXPECT_EQ(down, gui::black);
}

}  // namespace
}  // namespace mdr
