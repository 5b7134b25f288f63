// Select all by kind and marking every entity of one level. The scratch records (the
// temporary line, points of kind 11) are removed by document/points.
#pragma once

#include <cstdint>

namespace mdr {

// Marks, after what is marked already, the entities of the Select all item tag (11102
// Objects, 11103 Links, 11104 both, 11105 Shapes, 11106 the current level) on levels not
// hidden; mode 1 only those of the palette's current colour. Another tag marks nothing.
void select_all_by_kind(int tag, int mode);

// select_all_by_kind with the marked entities repainted; only those of the palette's
// current colour when in_current_colour.
void mark_all_of_kind(std::int32_t tag, bool in_current_colour);

// Marks every Object and Shape on level (hidden or not) whose colour passes mode's filter.
void mark_all_on_level(std::int32_t level, int mode);

}  // namespace mdr
