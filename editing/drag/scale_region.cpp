// Mapping the marked Objects, Shapes and points of the region onto its new rectangle.
#include "editing/drag/scale_region.h"

#include <optional>
#include <unordered_set>

#include "document/entities.h"
#include "document/records.h"
#include "document/refs.h"
#include "document/undo_records.h"
#include "editing/attribute_changes.h"
#include "editing/drag/point_lists.h"
#include "editing/undo/undo.h"
#include "entities/entity_bounds.h"
#include "shell/hooks.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "shell/util/numeric.h"
#include "viewport/drawn_rects.h"
#include "viewport/repaint_area.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

constexpr int scaled_margin = 10;

// The region is the Shape row with ref 0. Without it the entry points below return true, so a
// caller sees "nothing to do" rather than a refusal.
bool has_region() { return s_.find(by_key, 0) != nullptr; }

// Marked entities and the current level's points both change, so either lock refuses.
bool refused_on_locked_level() {
    if (!is_marked_on_locked_level() && !hooks::shell.check_level_lock(get_view_state().level, false)) return false;
    show_locked_message(1);
    return true;
}

// Both rectangles go into one area flushed once, so what was drawn at the old place and what is
// now at the new one are repainted together.
void repaint_both(const region_mapping& m) {
    repaint_area area;
    area.add(m.from, scaled_margin);
    area.add(m.to, scaled_margin);
    area.flush();
}

void map_rect(shape_row& s, const region_mapping& m) {
    s.left = m.x(s.left);
    s.right = m.x(s.right);
    s.bottom = m.y(s.bottom);
    s.top = m.y(s.top);
}

// Maps the point list of from_ref from one rectangle onto another and files it under to_ref.
void map_point_list(std::uint16_t from_ref, std::uint16_t to_ref, const rect& from, const rect& to) {
    // The row is taken out, scaled and appended again, so it ends up last in bin_. A Shape without
    // a polygon attachment is left alone.
    const auto h = bin_.find_first(by_key, attachment_key(from_ref, attach::polygon));
    if (h == attachment_table::npos) return;
    attachment_row row = bin_.take(h);
    scale_point_list(row.data, row.a, from, to);
    row.key = to_ref;
    bin_.push_back(std::move(row));
}

// Every row of ref, taken out of s_ in table order.
std::vector<shape_row> take_shape_rows(std::uint16_t ref) {
    std::vector<shape_row> rows;
    // Each take removes the row just found, so the search starts afresh and ends when no row of
    // ref is left.
    for (auto h = s_.find_first(by_key, ref); h != shape_table::npos; h = s_.find_first(by_key, ref))
        rows.push_back(s_.take(h));
    return rows;
}

// An Object is moved by the centre of its rectangle and is not resized. One without a rectangle
// counts as a zero-size one at its stored position, so that position itself is mapped.
void scale_objects(const region_mapping& m) {
    if (m.maps()) {
        for (const marked_ref_row& mk : marked_obj_) {
            const object_row* o = j_.find(by_key, mk.ref);
            if (!o) continue;
            const rect r = get_object_rect(mk.ref).value_or(rect{o->x, o->y, o->x, o->y});
            // The sum is formed in 64 bits because two 32-bit coordinates can overflow when added.
            // Halving drops the fraction: 3 and 8 give 5.
            const std::int64_t cx = (std::int64_t{r.left} + r.right) / 2;
            const std::int64_t cy = (std::int64_t{r.top} + r.bottom) / 2;
            set_object_position(mk.ref, m.x(cx), m.y(cy));
        }
    }
    if (!marked_obj_.empty()) repaint_both(m);
}

void scale_shapes(const region_mapping& m) {
    if (m.maps()) {
        std::unordered_set<std::uint16_t> done;
        for (const marked_ref_row& mk : marked_shape_) {
            // A ref marked twice must not be mapped twice: with 0..100 going to 0..200, an edge at
            // 50 would go to 100 and then on to 200.
            if (!done.insert(mk.ref).second) continue;
            // All rows leave s_ before one is put back; otherwise the search by ref would keep
            // finding the rows just appended.
            std::vector<shape_row> rows = take_shape_rows(mk.ref);
            if (rows.empty()) continue;
            // Read before the loop, which overwrites the rows in place; afterwards rows.front()
            // holds the new rectangle.
            const rect old{rows.front().left, rows.front().top, rows.front().right, rows.front().bottom};
            for (shape_row& s : rows) {
                map_rect(s, m);
                s_.push_back(s);
            }
            const shape_row& first = rows.front();
            // The target is the rounded rectangle just stored, not the region's, so the points are
            // fitted to the Shape's own edges.
            map_point_list(mk.ref, mk.ref, old, {first.left, first.top, first.right, first.bottom});
        }
    }
    if (!marked_shape_.empty()) repaint_both(m);
}

void scale_points(const region_mapping& m) {
    if (!m.maps()) return;
    const std::vector<plotted_point> points = enum_points_in_rect(m.from);
    remap_points(points, m);
    if (!points.empty()) repaint_both(m);
}

}  // namespace

// Guards the divisions in x() and y(). Testing for inequality, not order, lets a from rectangle
// with swapped edges through.
bool region_mapping::maps() const { return from.right != from.left && from.top != from.bottom; }

// With from 100..300 and to 0..100, 150 becomes 0 + 50 * 100 / 200 = 25; with to mirrored as
// 100..0 it becomes 75. Values outside from are extrapolated, not clamped.
std::int32_t region_mapping::x(std::int64_t v) const {
    const double w0 = double(from.right) - from.left;
    const double w1 = double(to.right) - to.left;
    return round_to_int(to.left + double(v - from.left) * w1 / w0);
}

std::int32_t region_mapping::y(std::int64_t v) const {
    // Widened to double before subtracting, so a large extent cannot overflow 32 bits.
    const double h0 = double(from.top) - from.bottom;
    const double h1 = double(to.top) - to.bottom;
    return round_to_int(to.bottom + double(v - from.bottom) * h1 / h0);
}

bool scale_marked_region(const rect& from, const rect& to) {
    if (!has_region()) return true;
    // Checked before the first step, so a refusal leaves no half-scaled region behind.
    if (refused_on_locked_level()) return false;
    const region_mapping m{from, to};
    scale_objects(m);
    scale_shapes(m);
    scale_points(m);
    return true;
}

bool scale_marked_shapes(const rect& from, const rect& to) {
    if (!has_region()) return true;
    if (refused_on_locked_level()) return false;
    scale_shapes({from, to});
    return true;
}

bool scale_points_in_region(const rect& from, const rect& to) {
    if (!has_region()) return true;
    if (refused_on_locked_level()) return false;
    scale_points({from, to});
    return true;
}

void scale_point_list(binary& points, std::int32_t n, const rect& from, const rect& to) {
    const region_mapping m{from, to};
    // Must come before the move below, so that a mapping that does nothing returns with the
    // caller's data still in points.
    if (!m.maps()) return;
    // A temporary row, stored in no table, lends the data to for_each_point; the data is moved
    // back afterwards.
    attachment_row row{0, attach::polygon, "", n, 0, std::move(points)};
    for_each_point(row, [&m](std::int32_t& x, std::int32_t& y) {
        x = m.x(x);
        y = m.y(y);
    });
    points = std::move(row.data);
}

std::vector<plotted_point> enum_points_in_rect(const rect& r) {
    const std::int32_t level = get_view_state().level;
    std::vector<plotted_point> out;
    for (const point_row& p : xy_)
        if (p.level == level && is_between(p.x, r.left, r.right) && is_between(p.y, r.top, r.bottom))
            out.push_back({p.x, p.y});
    return out;
}

// Taking every point out before placing any means a point is never met at its old place
// after another landed there, so each moves exactly once. The rows that leave the document
// (taken, or merged away) go into the open step's before-list and the rows placed into its
// after-list, a row placed and then merged away into neither.
void remap_points(const std::vector<plotted_point>& points, const region_mapping& m) {
    const std::int32_t level = get_view_state().level;
    const bool recording = is_change_open();
    std::vector<point_row> taken;
    for (const plotted_point& p : points) {
        const auto h = xy_.find_first(by_key, point_place_key(level, p.x, p.y));
        // A place listed more often than it has rows runs out here, and the surplus entries are
        // skipped.
        if (h == point_table::npos) continue;
        // Copied before the take, while the handle still refers to the row.
        if (recording) before_.push_back(copy_placed<record_table::xy>(xy_, h));
        taken.push_back(xy_.take(h));
    }
    std::unordered_set<point_table::handle> placed;
    std::vector<point_table::handle> order;
    for (point_row& p : taken) {
        p.x = m.x(p.x);
        p.y = m.y(p.y);
        for (auto h = xy_.find_first(by_key, point_place_key(level, p.x, p.y)); h != point_table::npos;) {
            // Fetched before the erase, after which h can no longer be followed.
            const auto next = xy_.next_same(by_key, h);
            const point_row& there = xy_[h];
            if (there.level == level && there.x == p.x && there.y == p.y) {
                // Scaling 0..100 to 0..10 sends x 10 and 11 both to 1: the second erases the
                // first, which is in placed and so is not recorded as a document row. The
                // before-list keeps the two originals, the after-list gets one row.
                if (placed.erase(h) == 0 && recording) before_.push_back(copy_placed<record_table::xy>(xy_, h));
                xy_.erase(h);
            }
            h = next;
        }
        order.push_back(xy_.push_back(p));
        placed.insert(order.back());
    }
    if (!recording) return;
    // Walking order keeps the sequence of placement, which the set does not. Erasing while testing
    // records a handle at most once.
    for (const point_table::handle h : order)
        if (placed.erase(h) != 0) after_.push_back(copy_placed<record_table::xy>(xy_, h));
}

bool scale_group_shapes(std::uint16_t ref, const rect& from, const rect& to) {
    if (const shape_row* s = s_.find(by_key, ref); s && hooks::shell.check_level_lock(s->level, true)) return false;
    const region_mapping m{from, to};
    if (m.maps()) {
        // Reserved before any row is taken, so running out of refs leaves the tables untouched.
        const std::optional<std::uint16_t> new_ref = new_unused_shape_ref();
        if (!new_ref) return false;
        std::vector<shape_row> rows = take_shape_rows(ref);
        if (!rows.empty()) {
            const rect old{rows.front().left, rows.front().top, rows.front().right, rows.front().bottom};
            for (shape_row& s : rows) {
                s.ref = *new_ref;
                map_rect(s, m);
                s_.push_back(s);
            }
            const shape_row& first = rows.front();
            map_point_list(ref, *new_ref, old, {first.left, first.top, first.right, first.bottom});
            mark_shape(*new_ref);
        }
    }
    // This changes marked_shape_, so a caller must not be iterating over it; resize_group collects
    // the member refs first.
    marked_shape_.erase_key(by_key, ref);
    return true;
}

}  // namespace mdr
