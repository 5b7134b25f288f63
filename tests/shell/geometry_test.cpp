// Hit tests follow the zoom's tolerance (strict bounds, unbounded lines, one side of an arc's
// chord), grid snapping rounds halves away from zero, and windows move back into view.
#include "shell/util/geometry.h"

#include <climits>
#include <cmath>

#include <gtest/gtest.h>

#include "shell/hooks.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

// Sets the hit tolerance the zoom owner would give; callers restore with hooks::reset_all.
void set_zoom(int percent) {
    // Integer division sets the tolerance: 13 at 100 percent, 6 at 200, 4 at 275, 52 at 25.
    // percent must not be 0. It is captured by copy, so the hook works after this call and stays
    // until it is reset.
    hooks::shell.units_per_pixel = [percent] { return 1300 / percent; };
}

// ---------------------------------------------------------------- is_near

struct near_case {
    const char* name;
    int zoom;
    int a;
    int b;
    bool near;
};

// The bound itself is out: with tolerance 13 a difference of 12 is near and 13 is not; at zoom
// 200, 5 is and 6 is not. In 32 bits INT_MIN - INT_MAX would wrap to 1 and look near, so the
// difference needs a wider type.
const near_case near_cases[] = {
    {"same_value", 100, 100, 100, true},
    {"just_inside_above", 100, 112, 100, true},
    {"tolerance_above_is_out", 100, 113, 100, false},
    {"just_inside_below", 100, 88, 100, true},
    {"tolerance_below_is_out", 100, 87, 100, false},
    {"zoom_200_inside", 200, 105, 100, true},
    {"zoom_200_tolerance_6_is_out", 200, 106, 100, false},
    {"negative_coordinates", 100, -9990, -10000, true},
    {"int_limit_does_not_wrap", 100, INT_MIN, INT_MAX, false},
};

class GeometryIsNear : public testing::TestWithParam<near_case> {
protected:
    void TearDown() override { testing_support::reset_all_hooks(); }
};

TEST_P(GeometryIsNear, StrictWithinTolerance) {
    const near_case& c = GetParam();
    set_zoom(c.zoom);
    EXPECT_EQ(is_near(c.a, c.b), c.near);
}

// The row's name becomes part of the test's name, so names must be unique in the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Geometry, GeometryIsNear, testing::ValuesIn(near_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GeometryUnitsPerPixel, ComesFromTheZoomOwner) {
    // With no hook set by a test the default is 13, the same as at 100 percent; this counts on
    // earlier tests having reset theirs.
    EXPECT_EQ(get_units_per_pixel(), 13);
    set_zoom(275);
    EXPECT_EQ(get_units_per_pixel(), 4);
    testing_support::reset_all_hooks();
}

// ---------------------------------------------------------------- is_within_distance

struct distance_case {
    const char* name;
    int a;
    int b;
    int limit;
    bool within;
};

// The limit is exclusive, so limit 0 holds for no pair, not even equal values. The last row's true
// difference, 4294967295, does not fit an int.
const distance_case distance_cases[] = {
    {"inside", 0, 4, 5, true},
    {"limit_itself_is_out", 0, 5, 5, false},
    {"either_order", 5, 0, 5, false},
    {"across_zero", -3, 1, 5, true},
    {"zero_limit_never_holds", 7, 7, 0, false},
    {"int_limits_do_not_wrap", INT_MIN, INT_MAX, INT_MAX, false},
};

class GeometryWithinDistance : public testing::TestWithParam<distance_case> {};

TEST_P(GeometryWithinDistance, StrictlyBelowLimit) {
    const distance_case& c = GetParam();
    EXPECT_EQ(is_within_distance(c.a, c.b, c.limit), c.within);
}

INSTANTIATE_TEST_SUITE_P(Geometry, GeometryWithinDistance, testing::ValuesIn(distance_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- is_near_line, is_on_line

struct line_case {
    const char* name;
    int x, y, x1, y1, x2, y2;
    int zoom;
    bool near;     // is_near_line at that zoom
    bool on_line;  // is_on_line, whatever the zoom
};

// The estimate divides by the taxicab length plus 1, so a diagonal's band is wider in true
// distance than an axis-parallel one's (7.07 near, where 7 across is not).
const line_case line_cases[] = {
    {"horizontal_on", 50, 0, 0, 0, 100, 0, 100, true, true},
    {"horizontal_6_off_is_near", 50, 6, 0, 0, 100, 0, 100, true, false},
    {"horizontal_7_off_is_not", 50, 7, 0, 0, 100, 0, 100, false, false},
    {"horizontal_1_off_is_on", 50, 1, 0, 0, 100, 0, 100, true, true},
    {"horizontal_2_off_is_not_on", 50, 2, 0, 0, 100, 0, 100, true, false},
    {"far_beyond_the_end_points", 5000, 3, 0, 0, 100, 0, 100, true, false},
    {"zoom_200_3_off_is_near", 5000, 3, 0, 0, 100, 0, 200, true, false},
    {"zoom_200_4_off_is_not", 5000, 4, 0, 0, 100, 0, 200, false, false},
    {"vertical_right_6", 6, 50, 0, 0, 0, 100, 100, true, false},
    {"vertical_right_7", 7, 50, 0, 0, 0, 100, 100, false, false},
    {"vertical_left_6", -6, 50, 0, 0, 0, 100, 100, true, false},
    {"vertical_left_7", -7, 50, 0, 0, 0, 100, 100, false, false},
    {"diagonal_on", 50, 50, 0, 0, 100, 100, 100, true, true},
    {"diagonal_7_units_off_is_near", 55, 45, 0, 0, 100, 100, 100, true, false},
    {"diagonal_10_units_off_is_not", 57, 43, 0, 0, 100, 100, 100, false, false},
    // A line of one point divides by 1; only the 0.1 nudge of the Y offset remains.
    {"single_point_line_64_off", 10, 74, 10, 10, 10, 10, 100, true, false},
    {"single_point_line_66_off", 10, 76, 10, 10, 10, 10, 100, false, false},
    {"single_point_line_itself", 10, 10, 10, 10, 10, 10, 100, true, true},
};

class GeometryLine : public testing::TestWithParam<line_case> {
protected:
    void TearDown() override { testing_support::reset_all_hooks(); }
};

// At zoom 100, 6 off a horizontal line of length 100 gives about 600 / 101 = 5.94, which is near,
// and 7 gives 6.93, which is not. The diagonal's (55, 45) gives 1000 / 201 = 4.98 and (57, 43)
// gives 1400 / 201 = 6.97. For the single point the nudge alone gives 6.4 at 64 off and 6.6 at 66
// off.
TEST_P(GeometryLine, NearAndOn) {
    const line_case& c = GetParam();
    set_zoom(c.zoom);
    EXPECT_EQ(is_near_line(c.x, c.y, c.x1, c.y1, c.x2, c.y2), c.near);
    EXPECT_EQ(is_on_line(c.x, c.y, c.x1, c.y1, c.x2, c.y2), c.on_line);
    // The line has no direction.
    EXPECT_EQ(is_near_line(c.x, c.y, c.x2, c.y2, c.x1, c.y1), c.near);
}

INSTANTIATE_TEST_SUITE_P(Geometry, GeometryLine, testing::ValuesIn(line_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GeometryLineZoom, OnLineIgnoresZoom) {
    // The tolerances here are 52, 13 and 4, yet the cut stays between 1 and 2 units off.
    for (int zoom : {25, 100, 275}) {
        set_zoom(zoom);
        EXPECT_TRUE(is_on_line(50, 1, 0, 0, 100, 0)) << zoom;
        EXPECT_FALSE(is_on_line(50, 2, 0, 0, 100, 0)) << zoom;
    }
    testing_support::reset_all_hooks();
}

TEST(GeometryLineLimits, ExtremeCoordinatesDoNotOverflow) {
    // The line's length, 4294967295, is beyond int, and in the next check an offset of INT_MAX
    // brings the product to about 9.2e18, so the sums need a wider type.
    EXPECT_TRUE(is_on_line(0, 0, INT_MIN, 0, INT_MAX, 0));
    EXPECT_FALSE(is_near_line(0, INT_MAX, INT_MIN, 0, INT_MAX, 0));
}

// ---------------------------------------------------------------- is_near_arc

struct arc_case {
    const char* name;
    // The chord runs from (x1, y1) to (x2, y2); side 1 or -1 picks the side of it that counts, and
    // tol is passed in, not taken from the zoom.
    int x, y, x1, y1, x2, y2, curve, side, tol;
    bool near;
};

// Chord (0, 0)-(100, 0). Curve 60 (c = 0) puts the centre at (50, -50), R² = 5000, the
// arc's top at y 20.7 and a band of 7 × tol in d². Curve 0 (c = 6) centres it at
// (50, -350), R² = 125000, top at y 3.6, band 13 × tol.
const arc_case arc_cases[] = {
    {"on_the_arc", 50, 21, 0, 0, 100, 0, 60, 1, 100, true},
    {"outer_edge_of_band", 50, 25, 0, 0, 100, 0, 60, 1, 100, true},
    {"beyond_outer_edge", 50, 26, 0, 0, 100, 0, 60, 1, 100, false},
    {"inner_edge_of_band", 50, 16, 0, 0, 100, 0, 60, 1, 100, true},
    {"beyond_inner_edge", 50, 15, 0, 0, 100, 0, 60, 1, 100, false},
    {"other_side_of_chord", 50, -21, 0, 0, 100, 0, 60, 1, 100, false},
    // On the same circle, under the chord: the wrong side, however close.
    {"on_circle_but_wrong_side", -10, -10, 0, 0, 100, 0, 60, 1, 100, false},
    {"on_the_chord_itself", 50, 0, 0, 0, 100, 0, 60, 1, 100, false},
    {"side_minus_1_mirrors", 50, -21, 0, 0, 100, 0, 60, -1, 100, true},
    {"side_minus_1_rejects_upper", 50, 21, 0, 0, 100, 0, 60, -1, 100, false},
    {"side_0_never", 50, 21, 0, 0, 100, 0, 60, 0, 100, false},
    {"flat_arc_on", 50, 4, 0, 0, 100, 0, 0, 1, 100, true},
    {"flat_arc_inner", 50, 2, 0, 0, 100, 0, 0, 1, 100, true},
    {"flat_arc_off", 50, 6, 0, 0, 100, 0, 0, 1, 100, false},
    // An odd negative chord: the midpoint truncates toward zero (-50, not -51), which moves
    // the centre; a narrow band tells the two apart.
    {"midpoint_truncates_hit", -52, 0, -101, -51, 0, 0, 60, 1, 1, true},
    {"midpoint_truncates_miss", -48, 0, -101, -51, 0, 0, 60, 1, 1, false},
};

class GeometryArc : public testing::TestWithParam<arc_case> {};

// At curve 60 the band is 700 either way of R² = 5000: y 25 gives 75² = 5625 and y 16 gives 66² =
// 4356, both inside, while 26 gives 5776 and 15 gives 4225, both outside. The point (-10, -10)
// gives 60² + 40² = 5200, well inside the band, so only the side check turns it down.
TEST_P(GeometryArc, NearOnItsSide) {
    const arc_case& c = GetParam();
    // Curve 0 has a band of 1300 around R² = 125000: y 2 gives 352² = 123904, 1096 short and still
    // near; y 6 gives 356² = 126736, 1736 over and out.
    EXPECT_EQ(is_near_arc(c.x, c.y, c.x1, c.y1, c.x2, c.y2, c.curve, c.side, c.tol), c.near);
}

INSTANTIATE_TEST_SUITE_P(Geometry, GeometryArc, testing::ValuesIn(arc_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- point_distance

TEST(GeometryPointDistance, DistanceAndNudgedInverse) {
    const distance_result d = point_distance(0.0, 0.0, 3.0, 4.0);
    EXPECT_DOUBLE_EQ(d.dist, 5.0);
    // The inverse is 1 / (dist + 0.01), so a distance of 0 gives 100 instead of a division by
    // zero; dist itself is not nudged.
    EXPECT_DOUBLE_EQ(d.inv, 1.0 / 5.01);

    const distance_result same = point_distance(-2.5, 7.0, -2.5, 7.0);
    EXPECT_DOUBLE_EQ(same.dist, 0.0);
    EXPECT_DOUBLE_EQ(same.inv, 100.0);

    EXPECT_DOUBLE_EQ(point_distance(10000.0, -10000.0, -10000.0, 10000.0).dist,
                     std::sqrt(8.0e8));
}

// ---------------------------------------------------------------- Grid snapping

struct grid_case {
    int value;
    int grid;
    int half;
    int result;
};

// Half is added away from zero and the division cuts off the rest: on grid 5 with half 2, 7 gives
// (7 + 2) / 5 * 5 = 5 and 8 gives 10. INT_MAX would round to 2147483650 and INT_MIN to
// -2147483650, neither of which fits an int; the next multiple nearer zero is expected instead.
const grid_case grid_cases[] = {
    {5, 10, 5, 10},     {-5, 10, 5, -10},   {4, 10, 5, 0},
    {0, 10, 5, 0},      {-4, 10, 5, 0},     {14, 10, 5, 10},
    {15, 10, 5, 20},    {-15, 10, 5, -20},  {-14, 10, 5, -10},
    {7, 5, 2, 5},       {8, 5, 2, 10},      {-8, 5, 2, -10},
    {123, 0, 0, 123},   {-123, 0, 5, -123},  // grid 0: unchanged, no division by zero
    {INT_MAX, 10, 5, 2147483640},  {INT_MIN, 10, 5, -2147483640},
};

class GeometryRoundToGrid : public testing::TestWithParam<grid_case> {};

TEST_P(GeometryRoundToGrid, HalvesAwayFromZero) {
    const grid_case& c = GetParam();
    EXPECT_EQ(round_to_grid(c.value, c.grid, c.half), c.result)
        << c.value << " on grid " << c.grid << " half " << c.half;
}

INSTANTIATE_TEST_SUITE_P(Geometry, GeometryRoundToGrid, testing::ValuesIn(grid_cases));

TEST(GeometrySnapRect, GridZeroKeepsRect) {
    const rect r{-7, 13, 1001, -9999};
    EXPECT_EQ(snap_rect_to_grid(0, r), r);
}

TEST(GeometrySnapRect, EachCoordinateWithHalfGrid) {
    // Half is 10 / 2 = 5 here: -5 goes to -10 and 15 to 20, while 4 and -14 go to 0 and -10.
    EXPECT_EQ(snap_rect_to_grid(10, rect{-5, 4, 15, -14}), (rect{-10, 0, 20, -10}));
    // Odd grid: half is 2, so 7 goes down and 8 goes up.
    EXPECT_EQ(snap_rect_to_grid(5, rect{7, 8, -7, -8}), (rect{5, 10, -5, -10}));
}

// ---------------------------------------------------------------- Window placement

struct window_case {
    const char* name;
    rect outer;
    // A frame is only brought back at the left and top, to 0; overhang, panel and toolbar do not
    // count for it, and a left edge too far off leaves the top alone as well.
    bool frame;
    // Width of the open panel at the parent's left side; 0 when there is none.
    int panel;
    window_move move;
};

// The parent's client area is 800 × 600.
const window_case window_cases[] = {
    {"inside_stays", {100, 100, 300, 300}, false, 0, {0, 0}},
    {"right_overhang_50_pulled_back", {600, 100, 850, 300}, false, 0, {-50, 0}},
    {"right_overhang_99_pulled_back", {600, 100, 899, 300}, false, 0, {-99, 0}},
    {"right_overhang_100_stays", {600, 100, 900, 300}, false, 0, {0, 0}},
    {"right_overhang_150_stays", {700, 100, 950, 300}, false, 0, {0, 0}},
    {"both_overhangs_pulled_back", {600, 500, 820, 630}, false, 0, {-20, -30}},
    // Step 1 needs both edges within 100; a far bottom blocks the right pull as well.
    {"far_bottom_blocks_right_pull", {600, 100, 850, 750}, false, 0, {0, 0}},
    {"pushed_right_of_open_panel", {0, 100, 200, 300}, false, 200, {200, 0}},
    {"pushed_below_toolbar", {100, 10, 300, 200}, false, 0, {0, 20}},
    {"slightly_off_left_and_top", {-50, -20, 150, 180}, false, 0, {50, 50}},
    {"far_off_left_stays", {-150, 100, 50, 300}, false, 0, {0, 0}},
    {"far_off_left_but_panel_reaches", {-150, 100, 50, 300}, false, 200, {350, 0}},
    // After the pull back the left edge (170) is under the panel (200): it is read afresh.
    {"panel_push_after_pull_back", {220, 100, 850, 300}, false, 200, {-20, 0}},
    {"toolbar_push_after_pull_back", {100, 40, 300, 620}, false, 0, {0, -10}},
    {"frame_left_and_top_to_zero", {-50, -20, 700, 500}, true, 0, {50, 20}},
    {"frame_overhang_not_pulled", {100, 100, 900, 700}, true, 0, {0, 0}},
    {"frame_ignores_panel_and_toolbar", {0, 10, 700, 500}, true, 200, {0, 0}},
    {"frame_far_off_left_stays", {-150, -20, 700, 500}, true, 0, {0, 0}},
    {"frame_only_left", {-10, 50, 700, 500}, true, 0, {10, 0}},
};

class GeometryWindowMove : public testing::TestWithParam<window_case> {};

// The steps build on each other: in "panel_push_after_pull_back" the right overhang of 50 moves
// the left edge from 220 to 170, then the panel pushes it on to 200, net -20. In
// "toolbar_push_after_pull_back" the top goes from 40 to 20, then down to 30 below the toolbar,
// net -10.
TEST_P(GeometryWindowMove, BackIntoView) {
    const window_case& c = GetParam();
    const window_move m = window_move_inside_parent(c.outer, rect{0, 0, 800, 600}, c.frame,
                                                    c.panel);
    EXPECT_EQ(m.dx, c.move.dx);
    EXPECT_EQ(m.dy, c.move.dy);
}

INSTANTIATE_TEST_SUITE_P(Geometry, GeometryWindowMove, testing::ValuesIn(window_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GeometryWindowMovePanel, DefaultsToTheOpenPanelWidth) {
    hooks::shell.sequencer_panel_width = [] { return 200; };
    // Without the fourth argument the panel width comes from the hook, so the result is that of
    // the row "pushed_right_of_open_panel", which passes 200 itself.
    EXPECT_EQ(window_move_inside_parent({0, 100, 200, 300}, {0, 0, 800, 600}, false),
              (window_move{200, 0}));
    testing_support::reset_all_hooks();
    EXPECT_EQ(window_move_inside_parent({0, 100, 200, 300}, {0, 0, 800, 600}, false),
              (window_move{0, 0}));
}

TEST(GeometryWindowMoveLimits, ExtremeRectanglesDoNotOverflow) {
    // Bringing the top from INT_MIN to 30 needs a move of 2147483678, more than an int holds, so
    // dy stops at INT_MAX.
    const window_move m = window_move_inside_parent({0, INT_MIN, 10, INT_MIN + 10},
                                                    {0, 0, 800, 600}, false, 0);
    EXPECT_EQ(m.dx, 0);
    EXPECT_EQ(m.dy, INT_MAX);
}

}  // namespace
}  // namespace mdr
