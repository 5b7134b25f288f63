// What follows when an Object has moved: repainting its Links, whose ends moved with it,
// and laying out again the cluster it hangs in, found by walking up its ancestors.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "viewport/repaint_area.h"

namespace mdr {

// Repaints each real Link from the Object, then each to it (the Sequencer's temporary Links
// are left out): the Link's drawn area and the rectangle from (x, y), the position given by
// the caller, to the Object's stored one, widened by 40; and has the next paint draw the
// Link whole where it now runs. O(Links of ref).
void redraw_object_links(std::uint16_t ref, std::int32_t x, std::int32_t y);
// The same, gathered into area for the caller to repaint once. With moved (one flag per ref):
// a Link whose other end is flagged was gathered with that end and only adds the stretch this
// Object moved over, so a move of many linked Objects reads each Link's drawing once.
void redraw_object_links(std::uint16_t ref, std::int32_t x, std::int32_t y, repaint_area& area,
                         const std::vector<bool>* moved = nullptr);

// Offers the ancestors of ref to visit, which answers false to stop the walk: first every
// parent not yet in traversed_, in Link order, then, for each parent still not in
// traversed_, that parent (now added to traversed_) and its ancestors the same way, depth
// first. traversed_ ends every cycle, and the walk keeps its own stack, so a chain of any
// length is walked in O(Links walked) without deep recursion. False when visit stopped it.
bool get_ancestor(std::uint16_t ref, const std::function<bool(std::uint16_t ancestor)>& visit);

// Lays out again the cluster of the nearest ancestor (in the order of get_ancestor) whose
// cluster code is neither 0 nor 8 (Branch - Indent), telling the layout which Object moved;
// nothing when none qualifies. The moved Object's own code is not looked at.
void relayout_cluster_of_object(std::uint16_t ref);

}  // namespace mdr
