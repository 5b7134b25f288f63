// Resize-handle arithmetic for the drag machine: new rectangles, handle points, border zones.
#include "editing/drag/resize_handles.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "shell/util/numeric.h"

namespace mdr {

namespace {

using wide = std::int64_t;

// Integer half of a sum, truncated toward zero, without overflow.
int middle(int a, int b) { return static_cast<int>((wide{a} + b) / 2); }

// Sums are made in 64 bits and clamped here, so an edge at 2147483647 moved by 5 stays there
// instead of wrapping.
int saturate(wide v) {
    return static_cast<int>(std::clamp<wide>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The negated tests also catch NaN, which
// returns the minimum, so the cast never sees a value it cannot hold.
int round_half_away(double v) {
    const double r = std::round(v);
    if (!(r > -2147483648.0)) return std::numeric_limits<int>::min();
    if (!(r < 2147483647.0)) return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

// r is a copy, so the caller's rectangle is untouched. The sides are not put back in order: a left
// edge dragged past the right one stays there.
std::optional<rect> plain_handle(int handle, int start_x, int start_y, int x, int y, rect r) {
    switch (handle) {
        case 1: r.left = x; r.top = y; return r;
        case 2: r.top = y; return r;
        case 3: r.right = x; r.top = y; return r;
        case 4: r.right = x; return r;
        case 5: r.right = x; r.bottom = y; return r;
        case 6: r.bottom = y; return r;
        case 7: r.left = x; r.bottom = y; return r;
        case 8: r.left = x; return r;
        case 9: {
            // The whole rectangle moves by the distance from the start, while the other handles
            // put an edge at the pointer itself. Left 10 dragged from 5 to 8 becomes 13.
            const wide dx = wide{x} - start_x, dy = wide{y} - start_y;
            return rect{saturate(r.left + dx), saturate(r.top + dy), saturate(r.right + dx), saturate(r.bottom + dy)};
        }
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<rect> resize_shape_by_handle(int handle, int mode, int start_x, int start_y, int x, int y,
                                           const rect& r) {
    // Handles 1 to 9 are settled here whatever the mode, so the mode matters only for other
    // numbers.
    if (std::optional<rect> done = plain_handle(handle, start_x, start_y, x, y, r)) return done;
    if (mode == resize_mode::uniform) {
        const int cx = middle(r.left, r.right), cy = middle(r.top, r.bottom);
        const double from = std::hypot(static_cast<double>(start_x) - cx, static_cast<double>(start_y) - cy);
        if (from == 0.0) return std::nullopt;
        // The scale is the ratio of the pointer's distances from the centre. With centre (0, 0),
        // start (3, 4) and pointer (6, 8) it is 10 / 5 = 2, so a left edge at -3 goes to -6.
        const double k = std::hypot(static_cast<double>(x) - cx, static_cast<double>(y) - cy) / from;
        const int left = round_half_away(cx - (static_cast<double>(cx) - r.left) * k);
        const int top = round_half_away(cy + (static_cast<double>(r.top) - cy) * k);
        // Right and bottom are reflections of left and top about the centre rather than scaled and
        // rounded on their own. Left -6 about 0 gives right 6.
        return rect{left, top, saturate(2 * wide{cx} - left), saturate(2 * wide{cy} - top)};
    }
    if (mode == resize_mode::plain) return plain_handle(handle - 100, start_x, start_y, x, y, r);
    if (mode == resize_mode::mirrored) {
        // The top edge follows the pointer and the bottom moves as far the other way. With top 10,
        // bottom 0 and y 13, the bottom becomes -3.
        if (handle >= 101 && handle <= 103)
            return rect{r.left, y, r.right, saturate(wide{r.bottom} - (wide{y} - r.top))};
        if (handle >= 105 && handle <= 107)
            return rect{r.left, saturate(wide{r.top} - (wide{y} - r.bottom)), r.right, y};
        // The side handles and the whole-rectangle handle leave the rectangle as it was.
        return r;
    }
    return std::nullopt;
}

std::optional<handle_point_pair> handle_points(int handle, const rect& a, const rect& b) {
    if (handle > 100) handle -= 100;
    switch (handle) {
        case 1: return handle_point_pair{a.left, a.top, b.left, b.top};
        // A middle handle moves along one axis only, so both points take the other coordinate from
        // the first rectangle. Cases 4, 6 and 8 do the same.
        case 2: return handle_point_pair{middle(a.left, a.right), a.top, middle(a.left, a.right), b.top};
        case 3: return handle_point_pair{a.right, a.top, b.right, b.top};
        case 4: return handle_point_pair{a.right, middle(a.top, a.bottom), b.right, middle(a.top, a.bottom)};
        case 5: return handle_point_pair{a.right, a.bottom, b.right, b.bottom};
        case 6: return handle_point_pair{middle(a.left, a.right), a.bottom, middle(a.left, a.right), b.bottom};
        case 7: return handle_point_pair{a.left, a.bottom, b.left, b.bottom};
        case 8: return handle_point_pair{a.left, middle(a.top, a.bottom), b.left, middle(a.top, a.bottom)};
        case 9:
            return handle_point_pair{middle(a.left, a.right), middle(a.top, a.bottom), middle(b.left, b.right),
                                     middle(b.top, b.bottom)};
        default: return std::nullopt;
    }
}

std::optional<border_zone> classify_offset_in_box(int x, int y, int width, int height) {
    const int third_w = width / 3, third_h = height / 3;
    const double far_w = 0.667 * width, far_h = 0.667 * height;
    // Corners are tested before the edge bands, so the bands apply only outside them. In a 300 by
    // 300 box, (5, 50) is a corner and (5, 150) is the left band.
    if (x < third_w && y < third_h) return border_zone{-10, -10, 8};
    if (x < third_w && y > far_h) return border_zone{-10, 10, 6};
    if (x > far_w && y < third_h) return border_zone{10, -10, 6};
    if (x > far_w && y > far_h) return border_zone{10, 10, 8};
    // A negative x also passes, so a pointer beyond the left edge still scrolls.
    if (x < 12) return border_zone{-10, 0, 9};
    if (wide{x} > wide{width} - 12) return border_zone{10, 0, 9};
    if (y < 12) return border_zone{0, -10, 7};
    if (wide{y} > wide{height} - 12) return border_zone{0, 10, 7};
    return std::nullopt;
}

}  // namespace mdr
