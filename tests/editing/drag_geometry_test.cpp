// The drag machine's arithmetic: angles, the label grid, Class Object geometry, size
// limits, the auto-scroll step and its 70 ms pause, and the re-keying of a Link's record.
#include <gtest/gtest.h>

#include <chrono>

#include "document/hooks.h"
#include "document/object_shapes.h"
#include "editing/drag/drag_geometry.h"
#include "entities/link_services.h"
#include "platform/clock.h"
#include "support/change_probe.h"
#include "support/document_fixture.h"
#include "viewport/drag_state.h"
#include "viewport/drawn_rects.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

// One row is two points and the angle text expected for the line from the first to the second. y
// grows downwards here: (0, 0) to (10, -10) rises to the right and reads 45, while (10, 10) falls
// and reads 315. A vertical line reads 90 whichever way it runs, never 270.
struct angle_case {
    std::int32_t x1, y1, x2, y2;
    const char* text;
};
const angle_case angle_cases[] = {
    {0, 0, 10, -10, "45"},  {0, 0, -10, -10, "135"}, {0, 0, 0, 50, "90"},   {0, 0, 0, -50, "90"},
    {0, 0, 10, 10, "315"},  {0, 0, -10, 10, "225"},  {0, 0, 10, 0, "0"},    {0, 0, -10, 0, "180"},
    // Far-apart ends near the integer limits must not overflow the difference.
    {-2147483647, 0, 2147483647, 0, "0"}, {2147483647, 0, -2147483647, 0, "180"},
};

TEST(DragGeometry, AngleTextCoversEveryQuadrantAndTheVertical) {
    // The coordinates go into the failure message because every row shares this one expectation.
    for (const angle_case& c : angle_cases)
        EXPECT_EQ(drag_angle_text(c.x1, c.y1, c.x2, c.y2), c.text) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

// Positions run from 1 to 625, row by row, in a grid of 25 by 25, so a column step changes the
// number by 1 and a row step by 25. From the centre, 313, one column right and one row up gives
// 313 + 1 - 25 = 289. At the corners 1 and 625 a step outwards leaves the position as it was.
TEST(DragGeometry, LabelPositionStepsStayOnTheGrid) {
    EXPECT_EQ(step_label_position(1, -1, 0), 1);
    EXPECT_EQ(step_label_position(625, 1, -1), 625);
    EXPECT_EQ(step_label_position(313, 1, 1), 289);
    EXPECT_EQ(step_label_position(313, 0, -1), 338);  // a negative row step moves down
    // Huge steps end at the edge of each axis by itself: 25 is the last column of the top row, and
    // 601 = 24 x 25 + 1 is the first column of the bottom row. Multiplying such a row step by 25
    // in 32 bits would overflow, so the step has to be limited before it is used.
    EXPECT_EQ(step_label_position(313, 1000000, 1000000), 25);
    EXPECT_EQ(step_label_position(313, -2147483647, -2147483647), 601);
}

// Both conditions must hold: the extent is 24 only for shape 201 with the 14-character id. The
// 10-character id gives 0, and so does a box with the long one.
TEST(DragGeometry, IconLabelExtentOnlyForIconsWithLongIds) {
    EXPECT_EQ(icon_label_extent(201, "fourteen chars"), 24);
    EXPECT_EQ(icon_label_extent(201, "ten chars!"), 0);
    EXPECT_EQ(icon_label_extent(object_shape::box, "fourteen chars"), 0);
}

// The packed value holds C, D and E in its upper three bytes and a height in the low part. A
// resize recomputes only the low part, from the other three and the ratio. The result is added,
// not masked, so 350 = 256 + 94 raises the E byte from 100 to 101 and leaves 94 below it.
TEST(DragGeometry, ClassGeometryKeepsCompartmentsAndCarriesTheLowPart) {
    using object_shape::class_box;
    // A new Class Object's 0 stands for 40, 40, 80.
    EXPECT_EQ(class_geometry_after_resize(class_box, 1.0, 0), (40u << 24) + (40u << 16) + (80u << 8) + 80u);
    EXPECT_EQ(class_geometry_after_resize(class_box, 0.5, 0), (40u << 24) + (40u << 16) + (80u << 8) + 60u);
    // (E - C) x ratio + D: (100 - 20) x 2 + 30 = 190; halves go up: 80 x 0.30625 + 30 = 54.5 -> 55.
    const std::uint32_t g = (20u << 24) + (30u << 16) + (100u << 8) + 7u;
    // The old low part, 7, plays no part in the result.
    EXPECT_EQ(class_geometry_after_resize(class_box, 2.0, g), (20u << 24) + (30u << 16) + (100u << 8) + 190u);
    EXPECT_EQ(class_geometry_after_resize(class_box, 0.30625, g), (20u << 24) + (30u << 16) + (100u << 8) + 55u);
    // A low part above 255 carries into E.
    EXPECT_EQ(class_geometry_after_resize(class_box, 4.0, g), (20u << 24) + (30u << 16) + (100u << 8) + 350u);
    // Any shape but a Class Object gets its value back untouched, whatever the ratio.
    EXPECT_EQ(class_geometry_after_resize(object_shape::box, 2.0, g), g);
}

TEST(DragGeometry, SizeRulesByShape) {
    using namespace object_shape;
    // A Class Object ignores the y and margin passed in: its limit is counted from the third
    // argument, 500 - 95 = 405, and its margin is 50. A box keeps the 7 and 10 it was given.
    EXPECT_EQ(class_resize_limits(class_box, 10, 500, 7).y, 500 - 50 - 45);
    EXPECT_EQ(class_resize_limits(class_box, 10, 500, 7).margin, 50);
    EXPECT_EQ(class_resize_limits(box, 10, 500, 7).y, 7);
    EXPECT_EQ(class_resize_limits(box, 10, 500, 7).margin, 10);
    // The minimum and the ratio rule are separate: class_box and ellipse share the minimum 50, yet
    // only class_box takes the ratio unchanged. The ratio 4.0 tells the two rules apart, since the
    // other shapes bring it down to 2.0.
    struct { std::int32_t shape, minimum; bool straight_ratio; } rows[] = {
        {201, 60, false}, {picture_file, 10, false}, {picture, 10, false}, {symbol, 1, false},
        {bar, 20, true},  {box, 20, true},           {line, 20, true},     {double_line, 20, true},
        {hexagon, 20, true}, {class_box, 50, true},  {ellipse, 50, false},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(minimum_object_size(r.shape), r.minimum) << r.shape;
        EXPECT_DOUBLE_EQ(resize_ratio_for_shape(r.shape, 4.0), r.straight_ratio ? 4.0 : 2.0) << r.shape;
    }
}

// Handle 5 keeps the two points in order, while 6 and 0 swap them. Handle 1 has no order, and the
// result is then empty, so a caller must test it before use.
TEST(DragGeometry, PointsOrderedByHandle) {
    EXPECT_EQ(order_points_by_handle(5, 1, 2, 3, 4), (four_values{1, 2, 3, 4}));
    EXPECT_EQ(order_points_by_handle(6, 1, 2, 3, 4), (four_values{3, 4, 1, 2}));
    EXPECT_EQ(order_points_by_handle(0, 1, 2, 3, 4), (four_values{3, 4, 1, 2}));
    EXPECT_FALSE(order_points_by_handle(1, 1, 2, 3, 4));
}

TEST(DragGeometry, AutoScrollOffsetByPartOfTheClientArea) {
    // The pointer and the client size go in, and a negative step scrolls left or up. An empty
    // result differs from a zero step: auto_scroll_step fails at the same middle point.
    struct { int px, py, w, h; std::optional<scroll_offset> step; } cases[] = {
        {10, 10, 400, 300, scroll_offset{-9, -7}},   // top-left third: proportional, both by the width
        {390, 290, 400, 300, scroll_offset{9, 7}},
        {5, 150, 400, 300, scroll_offset{-10, 0}},   // left band
        {395, 150, 400, 300, scroll_offset{10, 0}},
        {200, 5, 400, 300, scroll_offset{0, -10}},
        {200, 295, 400, 300, scroll_offset{0, 10}},
        {200, 150, 400, 300, std::nullopt},          // the middle: no step
        {1, 1, 10, 10, scroll_offset{-10, -10}},     // too narrow for a proportional step
    };
    for (const auto& c : cases) EXPECT_EQ(auto_scroll_offset(c.px, c.py, c.w, c.h), c.step) << c.px << "," << c.py;
}

// Drives auto_scroll_step with a clock, a view size and a pointer that the tests control. The
// default pointer, (5, 150) in a 400 by 300 view, lies in the left band, so each real step is -10
// across and 0 down.
class AutoScroll : public testing_support::document_fixture {
protected:
    // The clock lambda reads this member on each call, so adding to it passes the pause without
    // any waiting.
    std::chrono::system_clock::time_point now{std::chrono::seconds(1000)};
    testing_support::view_redraw_probe redraws;
    void SetUp() override {
        document_fixture::SetUp();
        clear_drag_state();
        reset_view_state();
        set_clock([this] { return now; });
        hooks::document.view_client_size = [] { return std::optional<view_point>{{400, 300}}; };
        hooks::document.view_cursor_position = [] { return std::optional<view_point>{{5, 150}}; };
    }
    void TearDown() override {
        clear_drag_state();
        reset_view_state();
        document_fixture::TearDown();
    }
};

TEST_F(AutoScroll, StepsAtMostOncePer70Milliseconds) {
    ASSERT_TRUE(auto_scroll_step());
    EXPECT_EQ(get_view_state().scroll_x, -10);
    // The first step leaves three rows in bumping_, and there are still three after the second
    // real step, so they do not pile up while the view scrolls.
    EXPECT_EQ(bumping_.size(), 3u);
    // 69 ms is still inside the pause and one more makes exactly 70, which is enough. A skipped
    // step also returns true, so the result alone does not tell whether the view moved.
    now += std::chrono::milliseconds(69);
    EXPECT_TRUE(auto_scroll_step());  // within the pause: nothing
    EXPECT_EQ(get_view_state().scroll_x, -10);
    now += std::chrono::milliseconds(1);
    EXPECT_TRUE(auto_scroll_step());
    EXPECT_EQ(get_view_state().scroll_x, -20);
    EXPECT_EQ(bumping_.size(), 3u);
    EXPECT_EQ(redraws, 1);
}

TEST_F(AutoScroll, FailsInTheMiddleAndStopsAtTheScrollLimit) {
    hooks::document.view_cursor_position = [] { return std::optional<view_point>{{200, 150}}; };
    EXPECT_FALSE(auto_scroll_step());
    EXPECT_TRUE(bumping_.empty());
    hooks::document.view_cursor_position = [] { return std::optional<view_point>{{5, 150}}; };
    // A full step from here would reach -2005; the scroll position stops at -2000 and the step
    // still succeeds.
    set_view_field(view_target_scroll_x, -1995);
    ASSERT_TRUE(auto_scroll_step());
    EXPECT_EQ(get_view_state().scroll_x, -2000);
}

class LinkRecords : public testing_support::document_fixture {};

// Two records share the old key, and only the one stored first, "a", gets the new key. It also
// ends up last in the table, while "b" keeps the old key and becomes the first.
TEST_F(LinkRecords, MoveBinaryKeyMovesTheFirstRecordOnly) {
    bin_.push_back({link_key(1, 2), attach::link_curve, "a", 1, 2, {1, 2, 3}});
    bin_.push_back({link_key(1, 2), 99, "b", 0, 0, {}});
    move_binary_key(link_key(1, 2), link_key(1, 3));
    ASSERT_EQ(bin_.size(), 2u);
    EXPECT_EQ(bin_[bin_.last()].key, link_key(1, 3));
    EXPECT_EQ(bin_[bin_.last()].name, "a");
    EXPECT_EQ(bin_[bin_.first()].key, link_key(1, 2));
    move_binary_key(link_key(7, 7), link_key(8, 8));  // none there: nothing
    // Moving a record to the key it already has must not lose it.
    move_binary_key(link_key(1, 3), link_key(1, 3));
    EXPECT_EQ(bin_[bin_.last()].name, "a");
}

TEST_F(LinkRecords, LineEndsNeedTwoDrawnPointsAndAView) {
    label_pt_.clear();
    // No row exists for the Link yet, so there are no ends to return. Further down the row has
    // both ends, and what is lacking is a view.
    EXPECT_FALSE(link_line_ends(1, 2));
    label_point_row row;
    row.ref1 = 1;
    row.ref2 = 2;
    row.ends = {{10, 20}, {30, 40}};
    label_pt_.push_front(row);
    // Without a view there is nothing to convert with; the conversion itself is tried on a
    // real view by the mouse-over tests.
    EXPECT_FALSE(link_line_ends(1, 2));
    EXPECT_FALSE(label_hit_band(10, 20, 11));
    label_pt_.clear();
}

}  // namespace
}  // namespace mdr
