// New Object and Shape references. Each counter starts at the highest reference in use and
// counts up; loading or clearing the document forgets both, so the next request starts
// again from the references then in use. Kept with the document tables because the store
// clears them and its own services hand out references.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/tables/ordered_table.h"

namespace mdr {

struct ref_row {
    std::uint16_t ref = 0;
};

// The Object reference handed out last (at most one row), and the same for Shapes.
extern ordered_table<ref_row> ref1_;
extern ordered_table<ref_row> ref2_;

// The next Object reference: one above the last handed out, else one above the highest in
// use (1 in an empty document). Within 1..65535: past 65535 it wraps to 1.
std::uint16_t new_object_ref();

// The next Shape reference, likewise; the first in a document without Shapes is 2, and
// past 65535 it wraps to 2.
std::uint16_t new_shape_ref();

// The next Object reference that no Object carries; every reference tried is used up.
// None only when all 65535 are in use.
std::optional<std::uint16_t> new_unused_object_ref();

// The next Shape reference that no Shape carries; none only when all 65534 are in use.
std::optional<std::uint16_t> new_unused_shape_ref();

void clear_ref_counters();

}  // namespace mdr
