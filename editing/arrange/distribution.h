// Even distribution of the marked Objects along one axis: the work list distr_ of sort
// keys, and the placing of the Objects in key order at equal steps from the first.
#pragma once

#include <cstdint>

#include <optional>

#include "platform/tables/ordered_table.h"
#include "shell/util/rect.h"

namespace mdr {

constexpr int axis_horizontal = 1;  // any other axis is vertical

struct distr_row {
    std::uint16_t ref = 0;
    std::int64_t key = 0;  // X, or -Y so that the topmost Object comes first
};
// View state, filled and used up by one Distribute command.
extern ordered_table<distr_row> distr_;

// Empties distr_, then adds a row per marked Object in marking order; marks of missing
// Objects add none.
void collect_distribution_keys(int axis);

// Takes the rows in key order (equal keys in the order they were added) and puts the k-th
// (from 0) at (x0 + k * step, y0), or (x0, y0 - k * step) vertically, clamped to the
// coordinate range. False when fewer than count rows were there; those found are placed.
bool place_distributed_objects(std::int32_t count, int axis, std::int64_t step, std::int32_t x0, std::int32_t y0);

// Spreads count marked Objects evenly between the first and the last by key, on the first
// one's line. Nothing for count <= 1; false when a marked Object is missing (the others
// are then placed).
bool distribute_evenly(int axis, std::int32_t count);

// The area Randomly scatters the marked Objects over: the marked region (the first Shape
// row of ref 0) normalised, else the marked Objects' position bounds grown by 90 on every
// side. None with neither a region nor a marked Object.
std::optional<rect> get_randomize_area();

}  // namespace mdr
