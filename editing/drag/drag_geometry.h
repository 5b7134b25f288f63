// Arithmetic the drag machine needs while a drag runs and when it ends: the auto-scroll
// step at the view's margin, the rotation angle text, Object pixel scale, Class Object
// geometry and resize limits, the link label grid, link and label boxes, and the re-keying
// of a Link's attachment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "document/geometry_records.h"
#include "shell/util/rect.h"
#include "viewport/drag_state.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Auto-scroll

struct scroll_offset {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    friend bool operator==(const scroll_offset&, const scroll_offset&) = default;
};

// The step for a pointer at (px, py) of a w x h client area: the fixed step of an edge
// band, or in a corner third a step that grows with the distance from the centre. None
// when the pointer is in neither; a client narrower than 20 pixels takes the fixed step of
// 10 in a corner, since it has no proportional one.
std::optional<scroll_offset> auto_scroll_offset(int px, int py, int w, int h);

// One auto-scroll step of the view towards the pointer, at most one per 70 ms. False when
// the pointer is in no margin part of the view or there is no view.
bool auto_scroll_step();

// ---------------------------------------------------------------- [SECTION] Objects

// How many pixels one cached pixel of the Object now covers; 1.0 when the Object is not
// cached, was cached behind the current level, or had a cached width of 0.
double object_pixel_scale(std::uint16_t ref);

// The angle from (x1, y1) to (x2, y2) in whole degrees 0..359, as text.
std::string drag_angle_text(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

// The width an icon's ID takes beyond the icon: 6 per character over 10; 0 for non-icons.
std::int32_t icon_label_extent(std::int32_t shape, const std::string& id);

// A Class Object's geometry after its size was scaled by ratio.
std::uint32_t class_geometry_after_resize(std::int32_t shape, double ratio, std::uint32_t geometry);

struct resize_limit {
    std::int32_t y = 0;
    std::int32_t margin = 0;
};
// Where a resized Object's Y goes and the margin to keep, from its new size and fixed edge.
resize_limit class_resize_limits(std::int32_t shape, std::int32_t size, std::int32_t edge, std::int32_t y);

struct outline_kind {
    std::int32_t kind = 0;
    std::int32_t variant = 0;
    friend bool operator==(const outline_kind&, const outline_kind&) = default;
};
// The outline drawn while resizing by handle: Object handles (above 100) by the Object's
// shape, Shape handles by the Shape's fill. An unknown Object or Shape counts as plain.
outline_kind resize_outline_kind(std::uint16_t ref, std::int32_t handle);

// Box-like shapes scale their size with the ratio, the others with its square root.
double resize_ratio_for_shape(std::int32_t shape, double ratio);

std::int32_t minimum_object_size(std::int32_t shape);

struct four_values {
    std::int32_t a = 0, b = 0, c = 0, d = 0;
    friend bool operator==(const four_values&, const four_values&) = default;
};
// Handle 5 keeps (a, b, c, d); handles 0 and 6 swap the pairs; any other fails.
std::optional<four_values> order_points_by_handle(std::int32_t handle, std::int32_t a, std::int32_t b,
                                                  std::int32_t c, std::int32_t d);

// ---------------------------------------------------------------- [SECTION] Links

// Moves the first attachment under old_key to new_key, all else kept; nothing when the keys
// are equal or none is there.
void move_binary_key(std::uint32_t old_key, std::uint32_t new_key);

// The Link's two line ends as last drawn in the view, in document units; none when it was
// not drawn or the view cannot convert them.
std::optional<rect> link_line_ends(std::uint16_t ref1, std::uint16_t ref2);

// The label cell moved by whole columns right and rows up on the 25 x 25 grid, kept on it.
std::int32_t step_label_position(std::int32_t pos, std::int32_t dcol, std::int32_t drow);

// The band a label at view pixel (x, y) answers to, in document units; ascent is that of the
// view's font in pixels. None when there is no view.
std::optional<rect> label_hit_band(std::int32_t x, std::int32_t y, std::int32_t ascent);

// ---------------------------------------------------------------- [SECTION] Control handles

// The area a control-handle drag touched: the curve's two ends, its control points before
// the drag (kept as offsets from their own ends), the pointer last drawn and the press point.
rect control_drag_area(const drag_row& d, const control_points& before);

// Writes the dragged control point into its control record as the offset from its own end:
// handle 23 the first point (bytes 0 to 7), 24 the second (8 to 15). The record holds 16 bytes.
void store_control_offset(binary& data, const drag_row& d);

}  // namespace mdr
