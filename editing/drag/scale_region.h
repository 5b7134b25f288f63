// Scaling what the marked region holds when a handle of it is dragged: the marked Objects,
// the marked Shapes with their point lists and the plotted points of the current level are
// mapped from the region's old rectangle onto its new one; and a group member mapped onto a
// resized group frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/tables/text_rows.h"
#include "shell/util/rect.h"

namespace mdr {

// The mapping of every routine here: X to L1 + (X - L0) x W1 / W0 and Y to
// B1 + (Y - B0) x H1 / H0, in double precision, rounded halves away from zero. A rectangle
// with L1 > R1 (B1 > T1) mirrors; one of zero width or height (from) maps nothing.
struct region_mapping {
    rect from;
    rect to;
    bool maps() const;
    std::int32_t x(std::int64_t x) const;
    std::int32_t y(std::int64_t y) const;
};

// The three steps of a region resize, in this order, refused together before any change,
// after the locked message, when a marked entity or the current level is locked or the
// file is locked: false. Nothing without a region row (Shape ref 0).
bool scale_marked_region(const rect& from, const rect& to);

// Each marked Shape (every row of a group, once) takes its mapped rectangle, stored as it
// comes out (not normalised); its point list is mapped from its own old rectangle onto its
// new one. The region itself is scaled when it is marked. False when refused.
bool scale_marked_shapes(const rect& from, const rect& to);

// Maps the first n points of a point list in place; n beyond the data is cut to it.
void scale_point_list(binary& points, std::int32_t n, const rect& from, const rect& to);

// Every plotted point of the current level inside from goes to its mapped place. All are
// taken out before any is placed, so each moves once; a point that lands where another now
// lies merges into it (the one placed last stays). Inside an open edit the points go into
// the step, so Undo and Redo bring them back. False when refused.
bool scale_points_in_region(const rect& from, const rect& to);

struct plotted_point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const plotted_point&, const plotted_point&) = default;
};
// (X, Y) of each point of the current level inside r (edges included, corners in either
// order), in table order. O(points).
std::vector<plotted_point> enum_points_in_rect(const rect& r);

// Takes the listed points of the current level out, then places each at its mapped place.
void remap_points(const std::vector<plotted_point>& points, const region_mapping& m);

// Replaces group member ref by a mapped copy under a new Shape ref, marked in its place;
// ref is unmarked. Its point list goes along, mapped from each old rectangle onto the new.
// False, changing nothing, when refused on a locked level or no Shape ref is free.
bool scale_group_shapes(std::uint16_t ref, const rect& from, const rect& to);

}  // namespace mdr
