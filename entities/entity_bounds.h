// Single fields and positions of Objects, and the bounds of the marked entities that the
// layout commands (align, fit, distribute) work from; and a level without Objects. None of
// these records an undo step, marks the document changed or redraws.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "shell/util/rect.h"

namespace mdr {

// Puts the Object at (x, y), each clamped to -10000..10000, and moves its row to the end of
// the Object table. False, changing nothing, when no Object has that ref.
bool set_object_position(std::uint16_t ref, std::int64_t x, std::int64_t y);

// The stored rectangles of the marked Shapes on the current level, each marked ref once in
// marking order and every row of a group; the marked region (ref 0) never.
std::vector<rect> get_marked_shape_rect();

// The extent of those rectangles, whatever the order of their corners; with none the
// inverted rectangle (65000, -65000, -65000, 65000), which callers take as empty.
rect get_marked_shapes_bounds();

// Where the marked Objects were last drawn in the view, in marking order; Objects not drawn
// are left out.
std::vector<rect> get_marked_object_rect();

struct object_point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const object_point&, const object_point&) = default;
};
// The positions of the marked Objects in marking order; marks of missing Objects are left out.
std::vector<object_point> get_marked_object_pos();

// The union of the marked Objects' drawn rectangles and the marked Shapes' bounds; none
// when nothing is marked.
std::optional<rect> get_marked_bounds();

// The extent of the marked Objects' positions (not their rectangles); none when no Object
// is marked.
std::optional<rect> get_marked_object_bounds();

// A level that holds no Object: above start (start + 1 .. 250) when start >= 0, then from
// start downwards to -250. None when every candidate holds Objects. O(Objects).
std::optional<std::int32_t> get_free_level(std::int32_t start);

}  // namespace mdr
