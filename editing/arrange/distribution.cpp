// Collecting sort keys and placing the marked Objects evenly.
#include "editing/arrange/distribution.h"

#include <algorithm>
#include <vector>

#include "document/entities.h"
#include "entities/entity_bounds.h"
#include "shell/state/state_tables.h"

namespace mdr {

// Spreads the marked Objects at equal steps along one axis and works out the rectangle for a
// random scatter. distribute_evenly fills distr_ through collect_distribution_keys, takes the
// smallest and largest key from it, and passes the resulting step and the first Object's position
// to place_distributed_objects, which sorts the rows and uses them up. The keys must therefore be
// collected before placing. get_randomize_area stands apart and never touches distr_.
ordered_table<distr_row> distr_;

void collect_distribution_keys(int axis) {
    distr_.clear();
    for (const marked_ref_row& m : marked_obj_)
        if (const object_row* o = find_object(m.ref))
            distr_.push_back({m.ref, axis == axis_horizontal ? std::int64_t{o->x} : -std::int64_t{o->y}});
}

// One stable sort instead of a minimum search per Object: the same order, in O(N log N).
bool place_distributed_objects(std::int32_t count, int axis, std::int64_t step, std::int32_t x0, std::int32_t y0) {
    std::vector<distr_row> rows(distr_.begin(), distr_.end());
    std::stable_sort(rows.begin(), rows.end(), [](const distr_row& a, const distr_row& b) { return a.key < b.key; });
    distr_.clear();
    const std::int64_t n = std::min<std::int64_t>(count, static_cast<std::int64_t>(rows.size()));
    for (std::int64_t k = 0; k < n; ++k) {
        const std::int64_t offset = k * step;
        if (axis == axis_horizontal) set_object_position(rows[k].ref, x0 + offset, y0);
        else set_object_position(rows[k].ref, x0, y0 - offset);
    }
    // Rows beyond count go back into distr_ in key order; a negative count places nothing and
    // returns them all.
    for (std::size_t k = static_cast<std::size_t>(std::max<std::int64_t>(n, 0)); k < rows.size(); ++k)
        distr_.push_back(rows[k]);
    return n == count;
}

bool distribute_evenly(int axis, std::int32_t count) {
    if (count <= 1) return true;
    collect_distribution_keys(axis);
    if (distr_.empty()) return false;
    std::int64_t min = distr_[distr_.first()].key, max = min;
    std::uint16_t first = distr_[distr_.first()].ref;
    for (const distr_row& r : distr_) {
        // Strictly less, so among equal keys the earliest added wins, the same Object the stable
        // sort puts first.
        if (r.key < min) min = r.key, first = r.ref;
        max = std::max(max, r.key);
    }
    const object_row* o = find_object(first);
    if (!o) return false;
    // The division drops the remainder: keys 0 to 100 with count 4 give step 33, so the last
    // Object lands at offset 99.
    const std::int64_t step = (max - min) / (count - 1);
    return place_distributed_objects(count, axis, step, o->x, o->y);
}

std::optional<rect> get_randomize_area() {
    if (const shape_row* region = s_.find(by_key, 0))
        return rect{std::min(region->left, region->right), std::max(region->top, region->bottom),
                    std::max(region->left, region->right), std::min(region->top, region->bottom)};
    std::optional<rect> b = get_marked_object_bounds();
    if (!b || b->left > b->right) return std::nullopt;  // every mark names a deleted Object
    constexpr std::int32_t margin = 90;
    return rect{b->left - margin, b->top + margin, b->right + margin, b->bottom - margin};
}

}  // namespace mdr
