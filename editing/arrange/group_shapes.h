// Grouping the marked Shapes under one common reference with the group bit, and giving
// the members of a group references of their own again.
#pragma once

#include <cstdint>

namespace mdr {

constexpr std::int32_t shape_group_bit = 0x20;

namespace group_mode {
constexpr std::int32_t ungroup = 0;
constexpr std::int32_t group = 1;
}  // namespace group_mode

// Mode 1: the marked Shapes on the current level (every row of each marked reference)
// move to the end of s_ under one new reference with the group bit set; marked Shapes on
// other levels only lose their mark; the marked region and the group frame go. Mode 0:
// every row of each marked reference, on any level, moves to the end of s_ under a new
// reference of its own with the group bit cleared. Either leaves nothing marked and is
// one undo step "Change Shape". Any other mode only marks the document changed. False,
// changing nothing, when no unused Shape reference is left.
bool group_marked_shapes(std::int32_t mode);

}  // namespace mdr
