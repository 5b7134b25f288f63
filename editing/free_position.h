// Free places for new and pasted entities: the first place on a diagonal series from the
// one asked for that no entity of the kind takes exactly. Every search stays inside the
// document's -10000..10000 range: where the series would leave it, the search stops at its
// last place inside, even when that one is taken.
#pragma once

#include <cstdint>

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

}  // namespace mdr
