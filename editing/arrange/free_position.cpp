// Diagonal searches for a free Object or point position, bounded by the coordinate range.
#include "editing/arrange/free_position.h"

#include <algorithm>
#include <unordered_set>

#include "document/entities.h"
#include "document/records.h"

namespace mdr {

namespace {

std::uint64_t place_key(std::int64_t x, std::int64_t y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

// The taken places are gathered once, so the walk costs O(1) a step; it takes at most
// (taken places + 1) steps and never more than the range allows.
free_point step_until_free(const std::unordered_set<std::uint64_t>& taken, std::int32_t x, std::int32_t y,
                           std::int32_t step) {
    std::int64_t at_x = std::clamp(x, -coordinate_limit, coordinate_limit);
    std::int64_t at_y = std::clamp(y, -coordinate_limit, coordinate_limit);
    while (taken.count(place_key(at_x, at_y)) && at_x + step <= coordinate_limit && at_y - step >= -coordinate_limit) {
        at_x += step;
        at_y -= step;
    }
    return {static_cast<std::int32_t>(at_x), static_cast<std::int32_t>(at_y)};
}

}  // namespace

std::uint64_t free_place_key(std::int64_t x, std::int64_t y) { return place_key(x, y); }

free_point find_free_place(const free_place_set& taken, std::int32_t x, std::int32_t y, std::int32_t step) {
    return step_until_free(taken, x, y, step);
}

free_point find_free_position(std::int32_t x, std::int32_t y) {
    // Only the places of the search's own diagonal can stop it, so only those are gathered.
    const std::int64_t x0 = std::clamp(x, -coordinate_limit, coordinate_limit), y0 = std::clamp(y, -coordinate_limit, coordinate_limit);
    std::unordered_set<std::uint64_t> taken;
    for (const object_row& o : j_) {
        const std::int64_t dx = std::int64_t{o.x} - x0;
        if (dx >= 0 && dx % 30 == 0 && std::int64_t{o.y} == y0 - dx) taken.insert(place_key(o.x, o.y));
    }
    return step_until_free(taken, x, y, 30);
}

free_point find_free_object_position(std::int32_t level, std::int32_t x, std::int32_t y) {
    std::unordered_set<std::uint64_t> taken;
    for (const object_row& o : j_)
        if (o.level == level) taken.insert(place_key(o.x, o.y));
    return step_until_free(taken, x, y, 40);
}

free_point find_free_point_position(std::int32_t level, std::int32_t x, std::int32_t y) {
    std::unordered_set<std::uint64_t> taken;
    for (const point_row& p : xy_)
        if (p.level == level) taken.insert(place_key(p.x, p.y));
    return step_until_free(taken, x, y, 40);
}

}  // namespace mdr
