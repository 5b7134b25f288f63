// Lining the marked Objects and Shapes up on one edge or centre line of the rectangle that
// encloses the whole marked set (the six Align menu items). The caller holds the undo step.
#pragma once

#include <cstdint>

#include "shell/util/rect.h"

namespace mdr {

struct align_shift {
    std::int64_t dx = 0;
    std::int64_t dy = 0;
    friend bool operator==(const align_shift&, const align_shift&) = default;
};

// How far an entity with rectangle e moves to line up on bounds for the menu tag (11142
// left .. 11147 bottom); both rectangles Y up (top the larger). Centres are half-sums
// truncated towards zero before the difference. Any other tag gives no move.
align_shift align_offset(std::int32_t tag, const rect& bounds, const rect& e);

// Each marked Shape (never the marked region) moves by its offset and goes to the end of
// the Shape table, in marking order; a polygon's or polyline's point list moves with it. A
// group (style 0x20) moves whole: the offset of the union of its rows, every row once.
// Nothing moves when a marked Shape lies on a locked level (the lock message is shown once).
void align_marked_shapes(std::int32_t tag, const rect& bounds);

// Each marked Object moves by the offset of its drawn rectangle and goes to the end of the
// Object table, in marking order; its position stays within -10000..10000. An Object not
// drawn in the view stays. Nothing moves when a marked Object lies on a locked level.
void align_marked_objects(std::int32_t tag, const rect& bounds);

}  // namespace mdr
