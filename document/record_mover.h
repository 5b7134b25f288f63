// Moving whole sets of entities: Objects, Shapes and points by an offset in the plane, by a
// number of levels, or both, on the current level or on every level above a threshold.
// Links, attachments and parameters are never touched.
#pragma once

#include <cstdint>

#include "shell/util/rect.h"

namespace mdr {

// Filter value meaning "only rows on the current view level take part"; it lies below every
// level, so those rows also get the level offset.
constexpr std::int32_t current_level_only = -9999;

// Each mover rewrites every row of its table once, in table order, and keeps that order.
// A row takes part when its level passes the filter and it is chosen (Objects and Shapes:
// by the selection; points: by the move region). A chosen row gets dx and dy; it gets
// dlevel too when its level is above filter. Rows that do not take part keep their values.
// O(N) each.
void move_object_records(std::int32_t dx, std::int32_t dy, std::int32_t dlevel, std::int32_t filter);
void move_shape_records(std::int32_t dx, std::int32_t dy, std::int32_t dlevel, std::int32_t filter);

// Points never collide by staying put: a point that does not move is always kept. A point
// that moves is dropped when its new place (level, x, y) is already the place of a point
// that stays or of a moved point kept before it, so a move never stacks two points. With
// something marked but no marked region, no point moves. O(N).
void move_point_records(std::int32_t dx, std::int32_t dy, std::int32_t dlevel, std::int32_t filter);

// Runs the three movers in the order Objects, Shapes, points, so the points are chosen by
// the marked region after it has moved.
void shift_entities(std::int32_t dx, std::int32_t dy, std::int32_t dlevel, std::int32_t filter);

// The rectangle that chooses the points: the first Shape of kind 0 (the marked region) in
// table order; else 0, 0, 0, 0 when anything is marked; else the whole plane
// (-32000, 32000, 32000, -32000). O(Shapes) for the region lookup.
rect get_move_region();
constexpr rect whole_plane{-32000, 32000, 32000, -32000};

// With current_level_only: whether level is the current view level; any other filter
// passes every level.
bool match_level_filter(std::int32_t filter, std::int32_t level);

bool is_level_above(std::int32_t level, std::int32_t threshold);

// True when nothing is marked, or the Object (Shape) itself is.
bool is_object_in_selection(std::uint16_t ref);
bool is_shape_in_selection(std::uint16_t ref);

// True when x lies between left and right and y between top and bottom, bounds inclusive
// and in either order.
bool point_in_rect(std::int32_t x, std::int32_t y, const rect& r);

}  // namespace mdr
