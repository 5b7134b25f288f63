// The geometry of resize handles: the rectangle a handle drag gives, where a handle lies on
// an old and a new rectangle, and the border zones of a window that scroll it during a drag.
// Pure arithmetic: no table is read or written.
#pragma once

#include <cstdint>
#include <optional>

#include "shell/util/rect.h"

namespace mdr {

// Handles, clockwise from the top left: 1 top left ... 8 left middle, 9 the whole rectangle;
// 101..109 the same handles of an Object, resized by the mode.
namespace resize_mode {
constexpr int uniform = 1;      // scaled about the centre
constexpr int plain = 2;        // handles as for Shapes
constexpr int mirrored = 3;     // the opposite horizontal edge mirrors the dragged one
}  // namespace resize_mode

// The rectangle (start_rect, Y up, not normalised) after dragging handle from (start_x,
// start_y) to (x, y). None for a handle outside the mode's domain, and for a uniform drag
// that starts at the centre (it has no scale).
std::optional<rect> resize_shape_by_handle(int handle, int mode, int start_x, int start_y, int x, int y,
                                           const rect& start_rect);

// The handle's point on each of two rectangles (101..109 act as 1..9); none for any other
// handle. Middles are integer halves truncated toward zero.
struct handle_point_pair {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    friend bool operator==(const handle_point_pair&, const handle_point_pair&) = default;
};
std::optional<handle_point_pair> handle_points(int handle, const rect& first, const rect& second);

// The scroll step and the size cursor of a window position (pixels, Y down) in a client area
// of width × height: corner thirds first, then 12-pixel edge bands; none elsewhere.
struct border_zone {
    int dx = 0;
    int dy = 0;
    int cursor_kind = 0;  // 8 and 6 the diagonals, 9 left-right, 7 up-down
    friend bool operator==(const border_zone&, const border_zone&) = default;
};
std::optional<border_zone> classify_offset_in_box(int x, int y, int width, int height);

}  // namespace mdr
