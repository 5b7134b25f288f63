// Free places for new and pasted entities: the first place on a diagonal series from the
// one asked for that no entity of the kind takes exactly. Every search stays inside the
// document's -10000..10000 range: where the series would leave it, the search stops at its
// last place inside, even when that one is taken.
#pragma once

#include <cstdint>
#include <unordered_set>

namespace mdr {

struct free_point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const free_point&, const free_point&) = default;
};

// For a new Object: steps of 30 right and 30 down; an Object of any level takes its place.
free_point find_free_position(std::int32_t x, std::int32_t y);

// For pasted entities: steps of 40 right and 40 down; only entities of the same level take a
// place. (The Shape search is find_free_shape_position of the document's record routines.)
free_point find_free_object_position(std::int32_t level, std::int32_t x, std::int32_t y);
free_point find_free_point_position(std::int32_t level, std::int32_t x, std::int32_t y);

// For many entities placed at once: the taken places gathered once and kept as each is
// placed, so a place costs O(1) a step.
using free_place_set = std::unordered_set<std::uint64_t>;
std::uint64_t free_place_key(std::int64_t x, std::int64_t y);
free_point find_free_place(const free_place_set& taken, std::int32_t x, std::int32_t y, std::int32_t step);

}  // namespace mdr
