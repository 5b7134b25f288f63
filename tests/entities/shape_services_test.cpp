// Shape services without drawing: the hit test by kind (small Shapes hit anywhere, rotated
// twins, the ellipse band narrowing with the zoom, flipped rectangles, kinds without a
// rule), the vertices and edges mouse editing snaps to, the line kinds, and the default
// line style of new Shapes.
#include "entities/shape_services.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "support/reset_hooks.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

class ShapeServices : public testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Zoom and line_para_ are shared by the whole program, and tests here change both: one leaves
    // the zoom at 200, another leaves a row in line_para_. Resetting before and after each test
    // keeps the results independent of their order.
    static void reset() {
        testing_support::reset_all_hooks();
        reset_view_state();
        register_view_state();
        line_para_.clear();
    }
};

// One point tried against one Shape. Points on slanted sides are worked out from the rectangle: in
// the 0 to 100 square Triang2 has its corners at (0, 100), (0, 0) and (100, 50), so its upper side
// passes (20, 90), which Triang1 hits only when rotated. A Shape 20 wide or 29 high is hit
// anywhere, one 30 wide only near its outline.
struct hit_case {
    const char* what;
    int kind;
    int rotated;
    rect r;
    int x, y;
    bool hit;
};

// Left, top, right, bottom with Y up, so the point (50, 100) is on the top side and (50, 0) on the
// bottom one.
constexpr rect square{0, 100, 100, 0};
// Centred on the origin, which makes the expected values easy to check: the diamond's sides are
// where |x| + |y| = 100, so (50, 50) and (-50, -50) are both on it.
constexpr rect centred{-100, 100, 100, -100};

// clang-format off
const hit_case hit_cases[] = {
    {"narrow rectangle hit inside",        1, 0, {0, 500, 20, 0},     10, 250, true},
    {"30 wide: not inside",                1, 0, {0, 500, 30, 0},     15, 250, false},
    {"30 wide: near its left side",        1, 0, {0, 500, 30, 0},      1, 250, true},
    {"30 wide: near its top",              1, 0, {0, 500, 30, 0},     15, 490, true},
    {"flipped: not inside",                1, 0, {30, 0, 0, 500},     15, 250, false},
    {"flipped: near a side",               1, 0, {30, 0, 0, 500},     29, 250, true},
    {"ellipse on its outline",             3, 0, centred,             98,   0, true},
    {"ellipse inside the band",            3, 0, centred,             95,   0, false},
    {"ellipse centre",                     3, 0, centred,              0,   0, false},
    {"diamond upper right edge",           4, 0, centred,             50,  50, true},
    {"diamond lower left edge folded",     4, 0, centred,            -50, -50, true},
    {"diamond centre",                     4, 0, centred,              0,   0, false},
    {"Triang1 left edge",                  5, 0, square,              25,  50, true},
    {"Triang1 inside",                     5, 0, square,              50,  40, false},
    {"Triang1 rotated is Triang2",         5, 1, square,              20,  90, true},
    {"Triang1 not rotated there",          5, 0, square,              20,  90, false},
    {"Bracket2 right side",               22, 0, square,             100,  50, true},
    {"Bracket1 has no right side",        21, 0, square,             100,  50, false},
    {"Bracket1 bottom",                   21, 0, square,              50,   0, true},
    {"Bracket2 left side",                22, 0, square,               0,  50, true},
    {"Bracket2 rotated: no left side",    22, 1, square,               0,  50, false},
    {"Bracket2 rotated: right side",      22, 1, square,             100,  50, true},
    {"Ellip Line1 on the arc",            12, 0, {-100, 100, 100, 0},  0, 100, true},
    {"Ellip Line1 has no base",           12, 0, {-100, 100, 100, 0},  0,   0, false},
    {"SemiEllipse1 base",                 10, 0, {-100, 100, 100, 0},  0,   0, true},
    {"Ellip Line2 on the arc",            13, 0, {0, 100, 100, -100}, 100,  0, true},
    {"Ellip Line2 has no side",           13, 0, {0, 100, 100, -100},  0,  50, false},
    {"SemiEllipse2 side",                 11, 0, {0, 100, 100, -100},  0,  50, true},
    {"Keyboard slanted top",              36, 0, square,              50,  75, true},
    {"Keyboard box bottom",               36, 0, square,              50,   0, true},
    {"Keyboard inside",                   36, 0, square,              50,  40, false},
    {"Box front face",                    29, 0, square,              80,  40, true},
    {"Box outer side",                    29, 0, square,             100,  40, true},
    {"Box inside",                        29, 0, square,              50,  40, false},
    {"Parallelogram slanted side",        33, 0, square,              20,  80, true},
    {"Parallelogram rotated top",         33, 1, square,              60,  85, true},
    {"Parallelogram not rotated there",   33, 0, square,              60,  85, false},
    {"Bezier by its box",                 38, 0, square,              50, 100, true},
    {"Bezier not by its curve",           38, 0, square,              50,  50, false},
    {"Flag by its box",                   37, 0, square,             100,  50, true},
    {"Polygon has no rule",               26, 0, square,               0,  50, false},
    {"region has no rule",                 0, 0, square,               0,  50, false},
    {"unknown kind",                      99, 0, square,               0,  50, false},
    {"small polygon hit anywhere",        27, 0, {0, 29, 100, 0},     50,  10, true},
};
// clang-format on

TEST_F(ShapeServices, HitTestByKind) {
    // The label goes into the message because several rows share a kind and differ only in the
    // point or the rotation.
    for (const hit_case& c : hit_cases)
        EXPECT_EQ(is_point_on_shape(c.kind, 0, c.rotated, c.x, c.y, c.r), c.hit) << c.what;
}

TEST_F(ShapeServices, EllipseBandNarrowsWithTheZoom) {
    // |1 - s| is 0.0396 at x = 98: under 5 at 100 %, over it at 200 %.
    EXPECT_TRUE(is_point_on_shape(3, 0, 0, 98, 0, centred));
    // The field takes hundredths of a percent, so 20000 becomes a zoom of 200. Both lines are
    // ASSERTs since the expectations after them mean nothing at another zoom.
    ASSERT_TRUE(set_view_field(view_target_zoom, 20000));
    ASSERT_EQ(get_view_state().zoom, 200);
    // The distance grows with the zoom: 0.0396 × 100 = 3.96 was inside the limit of 5, while
    // 0.0396 × 200 = 7.92 is outside.
    EXPECT_FALSE(is_point_on_shape(3, 0, 0, 98, 0, centred));
    // At x = 99, s is 0.9801, and 0.0199 × 200 = 3.98 is within the limit again.
    EXPECT_TRUE(is_point_on_shape(3, 0, 0, 99, 0, centred));
}

TEST_F(ShapeServices, FarCoordinatesNeitherOverflowNorHit) {
    // Right minus left is 4294967295 and would wrap to -1 in 32 bits. That would pass for a Shape
    // narrow enough to be hit anywhere, so a hit here points to sizes worked out in int.
    const rect huge{INT_MIN, INT_MAX, INT_MAX, INT_MIN};
    for (int kind : {1, 3, 4, 5, 12, 13, 29, 33, 34, 36})
        EXPECT_FALSE(is_point_on_shape(kind, 0, 0, 12345, 6789, huge)) << kind;
}

// What a kind offers for snapping: points, the y values of its horizontal edges and the x values
// of its vertical ones. The vectors are compared in order, so a change of order in the functions
// fails the test as well.
struct snap_case {
    int kind;
    std::vector<gui::point> vertices;
    std::vector<int> horizontal;
    std::vector<int> vertical;
};

TEST_F(ShapeServices, VerticesAndEdgesByKind) {
    // The middles are (10 + 110) / 2 = 60 and (200 + 100) / 2 = 150, which gives the apexes (60,
    // 200) and (110, 150). Kinds 10 and 12 share their points, but 12 is an open arc without a
    // base, so only 10 has the edge at y = 100; 11 and 13 differ in the same way at x = 10.
    const rect r{10, 200, 110, 100};  // L, T, R, B
    // clang-format off
    const snap_case cases[] = {
        {7,  {{110, 100}, {10, 200}},                          {},         {}},
        {38, {{110, 100}, {10, 200}},                          {},         {}},
        {1,  {{10, 200}, {110, 100}, {110, 200}, {10, 100}},   {200, 100}, {10, 110}},
        {31, {{10, 200}, {110, 100}, {110, 200}, {10, 100}},   {200, 100}, {10, 110}},
        {5,  {{10, 100}, {110, 100}, {60, 200}},               {100},      {}},
        {10, {{10, 100}, {110, 100}, {60, 200}},               {100},      {}},
        {12, {{10, 100}, {110, 100}, {60, 200}},               {},         {}},
        {6,  {{10, 200}, {10, 100}, {110, 150}},               {},         {10}},
        {11, {{10, 200}, {10, 100}, {110, 150}},               {},         {10}},
        {13, {{10, 200}, {10, 100}, {110, 150}},               {},         {}},
        {8,  {{10, 200}, {110, 200}, {10, 100}},               {},         {}},
        {4,  {{10, 150}, {60, 200}, {110, 150}, {60, 100}},    {},         {}},
        {26, {},                                               {},         {}},
        {29, {},                                               {},         {}},
    };
    // clang-format on
    for (const snap_case& c : cases) {
        // All three functions are asked for each kind, so a kind without a rule, such as 26 or 29,
        // must return empty lists from each.
        EXPECT_EQ(enum_shape_vertices(c.kind, r), c.vertices) << c.kind;
        EXPECT_EQ(enum_shape_horizontal_edges(c.kind, r), c.horizontal) << c.kind;
        EXPECT_EQ(enum_shape_vertical_edges(c.kind, r), c.vertical) << c.kind;
    }
}

TEST_F(ShapeServices, LineKinds) {
    // The range runs past both ends of the known kinds. Open figures are not line kinds for that
    // reason alone: the corner (8), the elliptic lines (12, 13) and the polyline (27) must give
    // false.
    for (int kind = -1; kind < 45; ++kind)
        EXPECT_EQ(is_line_shape(kind), kind == 7 || kind == 9 || kind == 14 || kind == 15 || kind == 38) << kind;
}

TEST_F(ShapeServices, DefaultLineStyleFromTheOneRow) {
    // The fixture has just emptied line_para_, so this is the answer without a row.
    EXPECT_EQ(get_default_line_style(), (default_line_style{0, 0}));
    const default_line_style want[] = {{0, 0}, {1, 0}, {0, 1}};
    for (int v = 0; v < 3; ++v) {
        set_line_para(v);
        // Each call replaces the row of the one before. If rows were added instead, the size would
        // grow to 3 over the loop.
        EXPECT_EQ(line_para_.size(), 1u);
        EXPECT_EQ(get_default_line_style(), want[v]) << v;
    }
}

}  // namespace
}  // namespace mdr
