// Resize-handle arithmetic: the rectangle each handle and mode gives, handle points on two
// rectangles, and the border zones of a window.
#include <gtest/gtest.h>

#include "editing/drag/resize_handles.h"

namespace mdr {
namespace {

// One drag: the handle and mode, the point (sx, sy) where it began, the point (x, y) it has
// reached, and the starting rectangle as left, top, right, bottom. A want of nullopt means the
// drag gives no rectangle at all.
struct resize_case {
    int handle, mode, sx, sy, x, y;
    rect start;
    std::optional<rect> want;
};

TEST(ResizeShapeByHandle, EachHandleAndMode) {
    const rect box{0, 100, 200, 0};
    // Handle 9 shifts all four sides by the travel: (10, 10) to (15, 7) adds 5 and -3. In the last
    // row the sums pass 32 bits and stop at 2147483647. Handle 101 scales about the centre (50,
    // 50), so going from 50 away to 100 away doubles the box.
    const resize_case cases[] = {
        {5, 1, 0, 0, 300, -50, box, rect{0, 100, 300, -50}},
        {5, 1, 0, 0, -50, 200, box, rect{0, 100, -50, 200}},  // past the opposite side: inverted, kept
        {9, 1, 10, 10, 15, 7, box, rect{5, 97, 205, -3}},
        {101, 1, 100, 100, 150, 150, rect{0, 100, 100, 0}, rect{-50, 150, 150, -50}},
        {101, 1, 50, 50, 150, 150, rect{0, 100, 100, 0}, std::nullopt},  // a start at the centre has no scale
        {104, 2, 0, 0, 300, 0, box, rect{0, 100, 300, 0}},
        {104, 3, 0, 0, 300, 0, box, box},
        {102, 3, 0, 0, 0, 120, box, rect{0, 120, 200, -20}},
        {106, 3, 0, 0, 0, -10, box, rect{0, 110, 200, -10}},
        {104, 7, 0, 0, 0, 0, box, std::nullopt},
        {9, 1, 0, 0, 2147483647, 0, rect{2147483000, 0, 2147483600, 0}, rect{2147483647, 0, 2147483647, 0}},
    };
    for (const resize_case& c : cases)
        EXPECT_EQ(resize_shape_by_handle(c.handle, c.mode, c.sx, c.sy, c.x, c.y, c.start), c.want)
            << "handle " << c.handle << " mode " << c.mode;
}

TEST(HandlePoints, MiddlesAndObjectHandles) {
    // The second point takes only its height, 150, from the second rectangle; its x stays at the
    // first one's middle, 50, although the second one's own middle is 150.
    EXPECT_EQ(handle_points(2, {0, 100, 100, 0}, {0, 150, 300, 0}), (handle_point_pair{50, 100, 50, 150}));
    EXPECT_EQ(handle_points(109, {0, 100, 100, 0}, {0, 150, 300, 0}), (handle_point_pair{50, 50, 150, 75}));
    EXPECT_EQ(handle_points(-3, {-3, 0, 0, 0}, {0, 0, 0, 0}), std::nullopt);
    EXPECT_EQ(handle_points(8, {-3, 0, 0, -3}, {0, 0, 0, 0})->y1, -1);  // truncated toward zero
}

TEST(ClassifyOffsetInBox, CornersBeforeEdges) {
    EXPECT_EQ(classify_offset_in_box(5, 150, 600, 300), (border_zone{-10, 0, 9}));
    // A point 100 from the left and 50 from the top already counts as a corner, far deeper than
    // the 5 and 10 of the edge rows.
    EXPECT_EQ(classify_offset_in_box(100, 50, 600, 300), (border_zone{-10, -10, 8}));
    EXPECT_EQ(classify_offset_in_box(300, 150, 600, 300), std::nullopt);
    EXPECT_EQ(classify_offset_in_box(590, 150, 600, 300), (border_zone{10, 0, 9}));
    EXPECT_EQ(classify_offset_in_box(300, 5, 600, 300), (border_zone{0, -10, 7}));
    EXPECT_EQ(classify_offset_in_box(300, 295, 600, 300), (border_zone{0, 10, 7}));
    EXPECT_EQ(classify_offset_in_box(500, 250, 600, 300), (border_zone{10, 10, 8}));
    EXPECT_EQ(classify_offset_in_box(500, 50, 600, 300), (border_zone{10, -10, 6}));
}

}  // namespace
}  // namespace mdr
