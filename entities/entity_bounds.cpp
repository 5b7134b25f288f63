// Object fields and positions, bounds of the marked entities, and a free level.
#include "entities/entity_bounds.h"

#include <algorithm>
#include <unordered_set>

#include "document/entities.h"
#include "document/records.h"
#include "shell/state/state_tables.h"
#include "viewport/drawn_rects.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// The extent of a set of rectangles, seeded so that none gives an inverted rectangle.
struct extent {
    // Y grows upwards here: top holds the largest Y and bottom the smallest.
    std::int32_t left, top, right, bottom;
    // Both edges of r are tried on each side, so a rectangle with swapped corners still widens the
    // extent correctly.
    void add(const rect& r) {
        left = std::min({left, r.left, r.right});
        right = std::max({right, r.left, r.right});
        top = std::max({top, r.top, r.bottom});
        bottom = std::min({bottom, r.top, r.bottom});
    }
    rect as_rect() const { return {left, top, right, bottom}; }
};

}  // namespace

// Takes the row out and adds it again at the end, so a successful move also changes the table
// order. An unknown ref returns false and leaves the table untouched.
bool set_object_position(std::uint16_t ref, std::int64_t x, std::int64_t y) {
    const auto h = j_.find_first(by_key, ref);
    if (h == object_table::npos) return false;
    object_row row = j_.take(h);
    row.x = clamp_coordinate(x);
    row.y = clamp_coordinate(y);
    j_.push_back(std::move(row));
    return true;
}

// A group is one ref over several rows, marked once per row: each ref is taken once and
// all its rows on the level are yielded, so the group's bounds cover every member.
std::vector<rect> get_marked_shape_rect() {
    const std::int32_t level = get_view_state().level;
    std::vector<rect> rects;
    std::unordered_set<std::uint16_t> seen;
    for (const marked_ref_row& m : marked_shape_) {
        if (m.ref == 0 || !seen.insert(m.ref).second) continue;
        for (auto h = s_.find_first(by_key, m.ref); h != shape_table::npos; h = s_.next_same(by_key, h)) {
            const shape_row& s = s_[h];
            if (s.level == level) rects.push_back({s.left, s.top, s.right, s.bottom});
        }
    }
    return rects;
}

// With no marked Shape on the current level the seed comes back unchanged, with left 65000 greater
// than right -65000; callers must expect that.
rect get_marked_shapes_bounds() {
    extent e{65000, -65000, -65000, 65000};
    for (const rect& r : get_marked_shape_rect()) e.add(r);
    return e.as_rect();
}

// Objects without a rectangle are left out, so the result can be shorter than the marks and its
// indexes need not match theirs.
std::vector<rect> get_marked_object_rect() {
    std::vector<rect> rects;
    for (const marked_ref_row& m : marked_obj_)
        if (auto r = get_object_rect(m.ref)) rects.push_back(*r);
    return rects;
}

std::vector<object_point> get_marked_object_pos() {
    std::vector<object_point> points;
    for (const marked_ref_row& m : marked_obj_)
        if (const object_row* o = find_object(m.ref)) points.push_back({o->x, o->y});
    return points;
}

std::optional<rect> get_marked_bounds() {
    if (marked_obj_.empty() && marked_shape_.empty()) return std::nullopt;
    extent e{32000, -32000, -32000, 32000};
    for (const rect& r : get_marked_object_rect()) {
        e.left = std::min(e.left, r.left);
        e.top = std::max(e.top, r.top);
        e.right = std::max(e.right, r.right);
        e.bottom = std::min(e.bottom, r.bottom);
    }
    // Without Shapes these bounds are the 65000 seed, which loses every min and max below: min(10,
    // 65000) stays 10, so the Object bounds pass through.
    const rect shapes = get_marked_shapes_bounds();
    return rect{std::min(e.left, shapes.left), std::max(e.top, shapes.top), std::max(e.right, shapes.right),
                std::min(e.bottom, shapes.bottom)};
}

// Bounds the positions, not the drawn rectangles: one Object at (100, 200) gives left and right
// 100, top and bottom 200, a rectangle of no size.
std::optional<rect> get_marked_object_bounds() {
    if (marked_obj_.empty()) return std::nullopt;
    rect b{32000, -32000, -32000, 32000};
    for (const object_point& p : get_marked_object_pos()) {
        b.left = std::min(b.left, p.x);
        b.top = std::max(b.top, p.y);
        b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y);
    }
    return b;
}

// Looks above a non-negative start first, then from start itself downwards; a negative start only
// goes down. With levels 0 to 3 used, start 2 gives 4; with -1 used, start -1 gives -2. None when
// both passes find every level used.
std::optional<std::int32_t> get_free_level(std::int32_t start) {
    std::unordered_set<std::int32_t> used;
    for (const object_row& o : j_) used.insert(o.level);
    // The 64-bit counter keeps start + 1 from overflowing at the largest 32-bit start.
    if (start >= 0)
        for (std::int64_t l = std::int64_t{start} + 1; l <= highest_level; ++l)
            if (!used.count(static_cast<std::int32_t>(l))) return static_cast<std::int32_t>(l);
    // A start above the highest level is brought down to it, so the search stays within the
    // permitted levels.
    for (std::int64_t l = std::min<std::int64_t>(start, highest_level); l >= lowest_level; --l)
        if (!used.count(static_cast<std::int32_t>(l))) return static_cast<std::int32_t>(l);
    return std::nullopt;
}

}  // namespace mdr
