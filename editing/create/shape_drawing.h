// Shapes and points made with the mouse: what a dragged-out rectangle becomes, the shape
// gravity that pulls a corner onto nearby Shapes, plotted and erased points, and the rubber
// edges of a polygon being entered.
#pragma once

#include <cstdint>

#include "shell/util/rect.h"

namespace mdr {

// The released rectangle of a drag begun on empty space: an Object, a new Shape of the
// Toolbox's kind, or nothing. Sizes are half-perimeters at the press and at the release.
// False only when an Object was to be made and its creation was refused.
bool create_shape_by_drag(std::int32_t old_size, std::int32_t new_size, const rect& r);

struct snapped_point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const snapped_point&, const snapped_point&) = default;
};
// (x, y) pulled onto a vertex or edge of a Shape of the current level other than `ignore`.
snapped_point snap_to_shapes(std::uint16_t ignore, std::int32_t x, std::int32_t y);
// The corner of handle 1, 3, 5 or 7 pulled by snap_to_shapes; other handles keep r.
rect snap_corner_to_shapes(int handle, std::uint16_t ignore, const rect& r);

// Plots a point at (x, y) of level when distance exceeds 10 and answers it as the new last
// point; else answers (last_x, last_y) and plots nothing.
snapped_point add_plot_point(std::int32_t distance, std::int32_t level, std::int32_t x, std::int32_t y,
                             std::int32_t last_x, std::int32_t last_y);
// Removes the points of level inside the rectangle (corners in any order) unless the level is
// locked; with record the removed rows join the running command's undo records.
void remove_points_in_rect(bool record, std::int32_t level, const rect& r);
// The rubber edge from the newest polygon vertex to (x, y).
void add_polygon_segment(std::int32_t x, std::int32_t y);
// True when a point of level lies inside r (inclusive).
bool level_point_in_rect(std::int32_t level, const rect& r);

}  // namespace mdr
