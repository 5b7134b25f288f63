/*
 * Answers the shape-drawing calls with fixed results: the snaps hand back the point or rectangle
 * given, a plot point answers the last point passed in, and removing points or adding a segment
 * changes nothing.
 */
#include "editing/shape_drawing.h"

namespace mdr {

bool create_shape_by_drag(std::int32_t, std::int32_t, const rect&) { return true; }
snapped_point snap_to_shapes(std::uint16_t, std::int32_t x, std::int32_t y) { return {x, y}; }
rect snap_corner_to_shapes(int, std::uint16_t, const rect& r) { return r; }
snapped_point add_plot_point(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t last_x,
                             std::int32_t last_y) {
    return {last_x, last_y};
}
void remove_points_in_rect(bool, std::int32_t, const rect&) {}
void add_polygon_segment(std::int32_t, std::int32_t) {}
bool level_point_in_rect(std::int32_t, const rect&) { return false; }

}  // namespace mdr
