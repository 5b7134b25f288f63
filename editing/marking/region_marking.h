// Marking everything a rectangle drawn with the mouse encloses: the Objects and Links as
// last drawn in the view, and the Shapes of one level.
#pragma once

#include <cstdint>

#include "shell/util/rect.h"

namespace mdr {

// With mode 0 marks, in this order, every drawn Object whose rectangle lies inside band
// (document units, corners in any order, edges counting as inside), every Shape of level
// inside it, and every drawn Link whose two drawn ends lie inside it; any other mode (the
// kind of a Shape just drawn) marks nothing. Always repaints the marks.
void mark_entities_in_rect(std::int32_t mode, std::int32_t level, const rect& band);

}  // namespace mdr
