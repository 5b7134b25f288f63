// The Object, Shape and point movers behind the Shift dialog and the level commands, and
// the tests that choose which rows take part.
#include "document/record_mover.h"

#include <optional>
#include <unordered_set>
#include <vector>

#include "document/records.h"
#include "shell/hooks.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "shell/util/numeric.h"

namespace mdr {

namespace {

// Coordinates and levels come from the file unchecked; a move wraps as 32-bit arithmetic
// does instead of overflowing.
std::int32_t add_wrapping(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

bool anything_marked() { return get_marked_kind() > 0; }

// The rectangle of the first Shape of kind 0, if there is one.
std::optional<rect> find_marked_region() {
    auto h = s_.find_first_if([](const shape_row& s) { return s.kind == 0; });
    if (h == shape_table::npos) return std::nullopt;
    const shape_row& s = s_[h];
    return rect{s.left, s.top, s.right, s.bottom};
}

struct place {
    std::int32_t level = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const place&, const place&) = default;
};

struct place_hash {
    std::size_t operator()(const place& p) const {
        std::uint64_t h = static_cast<std::uint32_t>(p.x) | std::uint64_t{static_cast<std::uint32_t>(p.y)} << 32;
        h ^= static_cast<std::uint32_t>(p.level) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        return static_cast<std::size_t>(h ^ (h >> 32));
    }
};

}  // namespace


// ---------------------------------------------------------------- [SECTION] Tests

bool match_level_filter(std::int32_t filter, std::int32_t level) {
    return filter != current_level_only || level == hooks::shell.current_view_level();
}

bool is_level_above(std::int32_t level, std::int32_t threshold) { return level > threshold; }

bool is_object_in_selection(std::uint16_t ref) { return !anything_marked() || is_object_marked(ref); }

bool is_shape_in_selection(std::uint16_t ref) { return !anything_marked() || is_shape_marked(ref); }

bool point_in_rect(std::int32_t x, std::int32_t y, const rect& r) {
    return is_between(x, r.left, r.right) && is_between(y, r.top, r.bottom);
}

rect get_move_region() {
    if (auto region = find_marked_region()) return *region;
    if (anything_marked()) return rect{0, 0, 0, 0};
    return whole_plane;
}

// ---------------------------------------------------------------- [SECTION] Movers

// Rows are rewritten in place: the keys do not change, so the table keeps its order and
// every pointer to a row stays valid, as a full take-and-append pass would leave them.

void move_object_records(std::int32_t dx, std::int32_t dy, std::int32_t dlevel, std::int32_t filter) {
    for (auto h = j_.first(); h != object_table::npos; h = j_.next(h)) {
        const object_row& o = j_[h];
        if (!match_level_filter(filter, o.level) || !is_object_in_selection(o.ref)) continue;
        bool above = is_level_above(o.level, filter);
        j_.update(h, [&](object_row& r) {
            r.x = add_wrapping(r.x, dx);
            r.y = add_wrapping(r.y, dy);
            if (above) r.level = add_wrapping(r.level, dlevel);
        });
    }
}

void move_shape_records(std::int32_t dx, std::int32_t dy, std::int32_t dlevel, std::int32_t filter) {
    for (auto h = s_.first(); h != shape_table::npos; h = s_.next(h)) {
        const shape_row& s = s_[h];
        if (!match_level_filter(filter, s.level) || !is_shape_in_selection(s.ref)) continue;
        bool above = is_level_above(s.level, filter);
        s_.update(h, [&](shape_row& r) {
            r.left = add_wrapping(r.left, dx);
            r.right = add_wrapping(r.right, dx);
            r.top = add_wrapping(r.top, dy);
            r.bottom = add_wrapping(r.bottom, dy);
            if (above) r.level = add_wrapping(r.level, dlevel);
        });
    }
}

// Two passes: the first finds where every point ends up and collects the places of the
// points that stay; the second moves the others in table order, dropping a point whose new
// place is taken. Comparing against final places (not the old place of a point that is
// about to move away) keeps a plain translation from losing points. O(N) with a hash set.
void move_point_records(std::int32_t dx, std::int32_t dy, std::int32_t dlevel, std::int32_t filter) {
    std::optional<rect> region = find_marked_region();
    // A selection without a marked region chooses no point (not the one at the origin).
    bool none_chosen = !region && anything_marked();
    rect r = region.value_or(whole_plane);

    struct move {
        point_table::handle h;
        place to;
    };
    std::vector<move> moves;
    std::unordered_set<place, place_hash> taken;
    taken.reserve(xy_.size());

    for (auto h = xy_.first(); h != point_table::npos; h = xy_.next(h)) {
        const point_row& p = xy_[h];
        place from{p.level, p.x, p.y};
        place to = from;
        if (!none_chosen && match_level_filter(filter, p.level) && point_in_rect(p.x, p.y, r)) {
            to.x = add_wrapping(p.x, dx);
            to.y = add_wrapping(p.y, dy);
            if (is_level_above(p.level, filter)) to.level = add_wrapping(p.level, dlevel);
        }
        if (to == from)
            taken.insert(from);
        else
            moves.push_back({h, to});
    }

    for (const move& m : moves) {
        if (!taken.insert(m.to).second) {
            xy_.erase(m.h);
            continue;
        }
        xy_.update(m.h, [&](point_row& p) {
            p.level = m.to.level;
            p.x = m.to.x;
            p.y = m.to.y;
        });
    }
}

void shift_entities(std::int32_t dx, std::int32_t dy, std::int32_t dlevel, std::int32_t filter) {
    move_object_records(dx, dy, dlevel, filter);
    move_shape_records(dx, dy, dlevel, filter);
    move_point_records(dx, dy, dlevel, filter);
}

}  // namespace mdr
