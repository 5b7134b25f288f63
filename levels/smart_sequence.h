// The Smart Sequence: a depth-first walk along the Links from the Starting Object, with
// Temporary Links drawn from the end of each tree to a nearby tree so one walk covers all.
#pragma once

#include <cstdint>
#include <optional>

#include "document/entities.h"
#include "document/record_bits.h"

namespace mdr {

// The link tests, over the counting Links (bit 9 clear). O(Links at ref).
bool has_outgoing_link(std::uint16_t ref);
bool has_incoming_link(std::uint16_t ref);
bool is_root_object(std::uint16_t ref);

// The method: start fix-up, direction order, cluster layouts, Temporary Links, the walk.
void sequence_smart();

// The Starting Object chosen when none is stored; 0 when there is no choice.
std::uint16_t pick_start_object();

// Lays out every cluster again, visiting the cluster records as they stood, once each.
void relayout_cluster_records();

// Draws a Temporary Link from each leaf or isolated Object to its nearest bridge target.
void draw_sequence_links(std::uint16_t start);

// Fills obj_seq_ by walking from the roots, Start first.
void smart_walk(std::uint16_t start);

}  // namespace mdr
