// The move step's arithmetic: the curvature of a bent Shape and of a bent Link, the form a
// Link bend draws by the side of its chord, and the scroll position a pan reaches.
#include <gtest/gtest.h>

#include "editing/drag/drag_move_geometry.h"

namespace mdr {
namespace {

TEST(DragMoveGeometry, ShapeBendCurvatureFollowsTheCurveAndItsCap) {
    struct { std::int64_t v; int cv; } cases[] = {{-40, 1}, {0, 1}, {1, 1}, {10, 19}, {100, 55}, {147, 63}, {148, 64}, {100000, 64}};
    for (const auto& c : cases) EXPECT_EQ(shape_bend_curvature(c.v), c.cv) << c.v;
}

TEST(DragMoveGeometry, LinkBendFormSideAndShownCurvature) {
    // Chord from (0, 0) to (1000, 0): V = 27 y / 1000 for form 5 (end 1 to end 2).
    const rect ends{0, 0, 1000, 0};
    struct { int form; int y; link_bend_result r; } cases[] = {
        {5, 0, {true, 5, 0, 0}},        // on the chord: no curvature, shown 0
        {5, 37, {true, 5, 1, 2}},       // the value 1 is never shown
        {5, -37, {true, 6, 1, 2}},      // the other side gives the other arc
        {5, 300, {true, 5, 8, 9}},
        {5, 100000, {true, 5, 15, 16}},  // capped at 15, shown 16
        {0, 300, {true, 5, 8, 9}},      // straight and Curve2 measure from end 2 to end 1
        {0, -300, {true, 6, 8, 9}},
        {6, -300, {true, 6, 8, 9}},
        {3, 300, {}},                   // an elbow form does not bend
        {-1, 300, {}},                  // no Link
    };
    for (const auto& c : cases) EXPECT_EQ(link_bend(c.form, ends, 500, c.y), c.r) << c.form << " " << c.y;
}

TEST(DragMoveGeometry, PanScalesPointerTravelToTheScreenWidth) {
    EXPECT_EQ(pan_scroll_target(100, 50, 300, 200, {310, 200}, 640), (gui::point{90, 50}));
    EXPECT_EQ(pan_scroll_target(100, 50, 300, 200, {310, 180}, 1280), (gui::point{95, 60}));
    EXPECT_EQ(pan_scroll_target(0, 0, 0, 0, {3, 0}, 1280), (gui::point{-2, 0}));  // -1.5 rounds away from zero
    EXPECT_EQ(pan_scroll_target(0, 0, 0, 0, {10, 0}, 0), std::nullopt);
}

}  // namespace
}  // namespace mdr
