// The commands that move, order, group and lay out entities: Align, Distribute and
// Randomize, Group, Behind and In Front, cluster code and rotation, and the time scale.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace mdr {

// Align tag 11142..11147: aligns the marked Objects and Shapes on their common bounds as
// the step "Align"; with nothing marked, the error box "First mark two or more Objects or
// Shapes".
void align_marked(std::int32_t tag);

// 11149 Horizontally, 11150 Vertically: the step "Distribute" (none without a marked
// Object); 11151 Randomly: the step "Randomize", positions kept within -10000..10000.
// Another tag, or no marked Object, does nothing.
void distribute_marked(std::int32_t tag);

// 1 groups, 0 ungroups the marked Shapes (two at least; no polygon or polyline in a group).
void group_command(std::int32_t mode);

// Behind (to the front of the table, painted first) or In Front (to its end): the first
// marked Object (objects) or Shape, every row of a Shape group with it.
void reorder_marked(bool behind, bool objects);

// Gives every marked Object the cluster code, its spacings 0.
void set_marked_cluster_code(std::int32_t code);

// Turns the root's direct children about it, clockwise or anticlockwise, by 360 / children
// degrees, or for the circular and elliptical trees (13, 14) by the angle of the tree's
// spacings.
void rotate_cluster(bool clockwise, std::int32_t root);

// Empties level 2 (the step "Clear Level") and puts the 21 Objects of the time scale
// there, 0 to 400 at X 0 to 4000; nothing when level 2 cannot be cleared. Then more, when
// given, draws on level 2 inside the same step: it adds the rows it makes to after_, so
// that one Undo takes the scale and the drawing away together. False, after the locked
// message and with nothing changed, when level 2 or the file is locked.
bool draw_time_scale(const std::function<void()>& more = {});

// The rotation step in degrees for a root with children Links, its cluster code and
// spacings a and b; none with no children.
std::optional<int> rotation_step(int children, int code, std::int32_t a, std::int32_t b);

}  // namespace mdr
