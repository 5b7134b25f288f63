// Moving the marked entities by an offset when a drag ends, and shifting the point list of
// a polygon or polyline Shape (also for Paste, which shifts a copy off an equal one).
#pragma once

#include <cstdint>

#include "platform/tables/text_rows.h"

namespace mdr {

// Moves every marked Object, then every marked Shape (every row of a group, each once) with
// its point list, by (dx, dy): Objects snapped to the Object grid, a Shape's rectangle
// corner by corner to the Shape grid, its points by the offset exactly. Each changed row
// goes to the end of its table; the areas the entities reach and their Links are repainted
// as one area. Refused before any change, after the locked message, when a marked entity
// lies on a locked level or the file is locked: false. Marks of missing entities are
// skipped. O(marked entities + their Links).
bool move_marked_entities(std::int32_t dx, std::int32_t dy);

// Shifts every point of Shape ref's point list by (dx, dy), once, and puts the row at the
// end of bin_. Nothing when the Shape has none. A list shorter than its count says is
// shifted as far as it goes.
void move_shape_points(std::uint16_t ref, std::int32_t dx, std::int32_t dy);

// True when a point list of another Shape than ref holds exactly these bytes. O(attachments).
bool has_equal_point_list(std::uint16_t ref, const binary& points);

}  // namespace mdr
