// Cluster layout: the dispatch by cluster code, the re-layout of every cluster, the three
// tree layouts (horizontal, vertical with its row-centring pass, circular) and the ordering
// of the Link table by position that fixes the order of children before a layout.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/entity_codes.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

// tree_pos_: the tree cursor, one row of two reals (never saved). Horizontal trees read b
// as the running Y, vertical trees a as the running X, circular trees b as the angle.
struct tree_pos_row {
    double a = 0;
    double b = 0;
};
extern ordered_table<tree_pos_row> tree_pos_;

// Lays out the cluster of root by code; moved (0 none) is the Object the user has just
// moved, which only the rings use as anchor. False where the layout gives no result (an
// unknown branch code, an anchor that is not a child, an undrawn side anchor); an empty
// tree still redraws and is true. Marks the document changed once when anything moved.
bool layout_cluster_tree(std::uint16_t root, std::int32_t code, std::uint16_t moved);

// Lays out every Object's cluster, visiting the Object table as it stood when it began,
// each Object once, in that order.
void relayout_all_clusters();

// 0: every cluster; else the cluster of that root Object (none for a Ref without an Object).
// Then the smart sequence, where sequence numbers are shown.
void relayout_clusters(std::int32_t ref);

// Puts the Links whose targets lie on the current level at the end of the Link table:
// flag 1 by descending target Y, flag 0 by ascending target X. One sort.
void order_tree_links(int flag);

// The same by angle around (cx, cy), from the start side (parameter 211) in the direction
// of parameter 110.
void order_circular_links(std::int32_t cx, std::int32_t cy);

// For each key in order: the text after its first width characters is a link number
// ref2 × 65536 + ref1, and that Link goes to the end (mode 1) or the front (mode 0).
// Keys whose rest is not a number are passed over.
void update_links_by_keys(int mode, std::size_t width, const std::vector<std::string>& keys);

// The start angle of the circular layouts: 180, 90, 0, 270 for parameter 211 = 0..3; any
// other value reads as 0.
std::int32_t cluster_start_angle();

// Shape of a ring: 1 a circle, 2 an ellipse of half height; none for other codes.
std::optional<int> ellipse_or_circle(std::int32_t code);

// Reads and moves the tree cursor; returns the new pair.
tree_pos_row advance_tree_cursor(double dx, double dy);

// The target of the first Link from ref, whatever its bits or level; none without one.
std::optional<std::uint16_t> first_child(std::uint16_t ref);

// Puts the child's left edge (div 2) or right edge (div −2) at x, its centre at y, by the
// width the view last drew it with. False, moving nothing, when the view has not drawn it
// or it may not move.
bool place_tree_child(int div, std::uint16_t ref, std::int64_t x, std::int64_t y);

// The Objects of the document by Y, each row's refs in table order: the rows a vertical
// tree centres. Built once per pass; centring moves Objects along X only.
using objects_by_y = std::unordered_map<std::int32_t, std::vector<std::uint16_t>>;
objects_by_y bucket_objects_by_y();

// Centres the children on row row_y under their parents on row_y − step (Links in table
// order, bit 9 clear), keeping them 20 apart from the previous child. Costs the size of
// the row and its incoming Links.
void centre_tree_row(std::int64_t row_y, std::int64_t step, const objects_by_y& rows);

// Where a child goes on its row: x1 for the first (no previous right edge), else at least
// half + 20 right of the previous child's right edge.
std::int64_t next_row_position(std::optional<std::int64_t> prev_right, std::int64_t half, std::int64_t x1);

// Half the drawn width of a Symbol turned to angle 0 when angle is 0, else 0.
std::int32_t circular_x_offset(std::int32_t angle, std::uint16_t ref);

// Whether a layout may move the Object: it exists, and neither its level nor the document
// is locked.
bool is_placeable(std::uint16_t ref);

// Moves a laid-out Object (clamped to ±10000, its row re-added at the end) unless it may
// not move; counted for the changed mark of the layout under way. False when not moved.
bool place_cluster_object(std::uint16_t ref, std::int64_t x, std::int64_t y);

// The width of the rectangle the view last drew the Object in; none when not drawn.
std::optional<std::int32_t> drawn_width(std::uint16_t ref);

void register_cluster_layouts();

}  // namespace mdr
