// Selections along Links: the Links at an Object, and "Mark Effects" / "Mark Causes", which
// mark every Object reachable from one along outgoing or incoming Links.
#pragma once

#include <cstdint>
#include <span>

namespace mdr {

// True when from = to, or when a chain of Links leads from from to to without entering an
// Object of path (from itself may be in it). Each Object is entered once, so the cost is
// linear in the Links walked however many chains there are. Links to missing Objects are
// followed like any other.
bool has_link_path(std::uint16_t from, std::uint16_t to, std::span<const std::uint16_t> path);

// Marks every Link that starts at ref, then every Link that ends there, in table order. A
// Link from the Object to itself is marked once. O(Links of ref).
void mark_links_of_object(std::uint16_t ref);

// True when some Link starts or ends at Object ref. O(1).
bool has_link(std::uint16_t ref);

// With flag 1, marks the Objects reachable from ref along outgoing (incoming) Links, depth
// first in table order; an Object already marked is neither marked again nor walked
// through, and ref itself is left as it is. Links to Objects that do not exist are
// skipped. Any other flag does nothing. O(Links walked).
void mark_effects_if(int flag, std::uint16_t ref);
void mark_causes_if(int flag, std::uint16_t ref);

}  // namespace mdr
