// Branch cluster layout: the direct children of a root spread on a ring, an ellipse or a
// star around it, or set in one column or row beside, below or above it, from one anchor
// child that keeps its place; and "Branch - Indent", which only re-orders the Links.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/entity_codes.h"

namespace mdr {

// The direction from point 1 to point 2 in whole degrees (0 = +X, counter-clockwise, Y up)
// and as 3-digit text; 360 is possible. Equal points give 180.
struct direction {
    std::int32_t deg = 0;
    std::string text;
};
direction direction_angle(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);

// A branch key: its 3-digit angle and the ref after it; none when it is not one.
struct branch_key {
    std::int32_t angle = 0;
    std::uint16_t ref = 0;
};
std::optional<branch_key> split_branch_key(const std::string& key);

// The branch_ rows' keys by distance of their folded angle from start_angle.
std::vector<std::string> branch_rekey(std::int32_t start_angle);

// The anchor of the layout: moved for the rings when given, else the ring child nearest
// the start side; the topmost child for columns, the leftmost for rows. None for other codes.
std::optional<std::uint16_t> first_branch_child(std::int32_t code, std::uint16_t moved);

// The branch family of layout_cluster_tree. False where it gives no result: an unknown
// code, an anchor that is not a child on the current level, an undrawn side anchor.
bool layout_branch_cluster(std::uint16_t root, std::int32_t code, std::uint16_t moved);

// Places the children (all but the anchor for rings) from the sorted keys. False when
// nothing could be placed by the code.
bool place_branches(std::int32_t code, std::uint16_t root, std::int32_t x, std::int32_t y, std::uint16_t first,
                    const std::vector<std::string>& sorted);
bool place_branches_min_side(std::uint16_t root, std::uint16_t first, const std::vector<std::string>& sorted, int flag);
bool place_branches_max_side(std::uint16_t root, std::uint16_t first, const std::vector<std::string>& sorted, int flag);

// Slot i (1-based) of a column (flag 0) or row (flag 1) from the edge (a2, b2), steps ha
// and hb. False when the child is undrawn or may not move (its Link then keeps its place);
// a child with its own cluster code keeps its place and counts as done.
bool place_side_child(int flag, int i, std::uint16_t ref, std::int64_t a2, std::int64_t b2, std::int64_t ha,
                      std::int64_t hb);

// A ring child's radius and vertical divisor: a leaf of a ring joins the anchor's ring
// (dist, shape); a star child or one with children keeps its own distance (divisor 1).
struct branch_radius {
    double radius = 0;
    int div = 1;
};
branch_radius branch_child_radius(std::int32_t code, std::uint16_t ref, std::int32_t x, std::int32_t y,
                                  std::int32_t cx, std::int32_t cy, double dist, int shape);

// The anchor's left edge: its row's X less half its drawn width; none when undrawn.
std::optional<std::int64_t> first_child_left_edge(std::uint16_t ref);

// The edge line of a column (a2, b2) for the root's code from the anchor's edge (a, b);
// none for codes other than 3 to 6.
struct branch_edge_point {
    std::int64_t a2 = 0;
    std::int64_t b2 = 0;
};
std::optional<branch_edge_point> branch_edge(std::int32_t dir, std::uint16_t root, std::int64_t a, std::int64_t b);

// Code 8: the Links from root to the Objects of the current level go to the end of the Link
// table in Object-table order; nothing moves.
void layout_branch_indent(std::uint16_t root);

}  // namespace mdr
