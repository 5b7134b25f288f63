// Align: the offset rule of the six menu items, and moving the marked Shapes and Objects
// by it.
#include "editing/arrange/align.h"

#include <algorithm>
#include <vector>

#include "document/entities.h"
#include "document/geometry_records.h"
#include "document/records.h"
#include "entities/entity_bounds.h"
#include "levels/level_services.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "shell/util/numeric.h"
#include "viewport/drawn_rects.h"

namespace mdr {

namespace {

constexpr std::int32_t group_style = 0x20;

using wide = std::int64_t;

// Stored Shape rectangles may have their corners either way round.
rect normalised(const rect& r) {
    return {std::min(r.left, r.right), std::max(r.top, r.bottom), std::max(r.left, r.right), std::min(r.top, r.bottom)};
}

rect union_of(const rect& a, const rect& b) {
    return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right), std::min(a.bottom, b.bottom)};
}

rect rect_of(const shape_row& s) { return normalised({s.left, s.top, s.right, s.bottom}); }

// Moves the point list of Shape ref (kinds 26 and 27) with its rectangle. A list whose
// count does not match its bytes is left as it is; bytes past the counted points are kept.
void shift_point_list(std::uint16_t ref, align_shift d) {
    const auto h = bin_.find_first(by_key, attachment_key(ref, attach::polygon));
    if (h == attachment_table::npos) return;
    std::optional<std::vector<gui::point>> pts = decode_polygon_points(bin_[h].data, bin_[h].a);
    if (!pts) return;
    for (gui::point& p : *pts) {
        p.x = saturate_int(wide{p.x} + d.dx);
        p.y = saturate_int(wide{p.y} + d.dy);
    }
    bin_.update(h, [&](attachment_row& a) {
        binary data = encode_polygon_points(*pts);
        data.insert(data.end(), a.data.begin() + static_cast<std::ptrdiff_t>(data.size()), a.data.end());
        a.data = std::move(data);
    });
}

bool is_point_list_kind(std::int32_t kind) { return kind == 26 || kind == 27; }

void align_shape(std::int32_t tag, const rect& bounds, std::uint16_t ref) {
    std::vector<shape_row> rows;
    auto first = s_.find_first(by_key, ref);
    if (first == shape_table::npos) return;
    const bool group = (s_[first].style & group_style) != 0;
    if (group) {
        for (auto h = first; h != shape_table::npos;) {
            const auto next = s_.next_same(by_key, h);
            rows.push_back(s_.take(h));
            h = next;
        }
    } else {
        rows.push_back(s_.take(first));
    }
    rect extent = rect_of(rows.front());
    for (const shape_row& s : rows) extent = union_of(extent, rect_of(s));
    const align_shift d = align_offset(tag, bounds, extent);
    bool points_moved = false;
    for (shape_row& s : rows) {
        s.left = saturate_int(s.left + d.dx);
        s.right = saturate_int(s.right + d.dx);
        s.top = saturate_int(s.top + d.dy);
        s.bottom = saturate_int(s.bottom + d.dy);
        // Rows of a group share their ref and so their one point list: it moves once.
        if (is_point_list_kind(s.kind) && !points_moved && (d.dx != 0 || d.dy != 0)) {
            shift_point_list(ref, d);
            points_moved = true;
        }
        s_.push_back(s);
    }
}

}  // namespace

align_shift align_offset(std::int32_t tag, const rect& bounds, const rect& e) {
    const auto half_sum = [](std::int32_t a, std::int32_t b) { return (wide{a} + b) / 2; };
    switch (tag) {
        case menu_tag::align_left: return {wide{bounds.left} - e.left, 0};
        case menu_tag::align_centre: return {half_sum(bounds.left, bounds.right) - half_sum(e.left, e.right), 0};
        case menu_tag::align_right: return {wide{bounds.right} - e.right, 0};
        case menu_tag::align_top: return {0, wide{bounds.top} - e.top};
        case menu_tag::align_middle: return {0, half_sum(bounds.top, bounds.bottom) - half_sum(e.top, e.bottom)};
        case menu_tag::align_bottom: return {0, wide{bounds.bottom} - e.bottom};
        default: return {};
    }
}

void align_marked_shapes(std::int32_t tag, const rect& bounds) {
    for (const marked_ref_row& m : marked_shape_) {
        const std::optional<shape_row> s = get_shape(m.ref);
        if (s && check_level_lock(s->level, true)) return;
    }
    // Copied first: the marks stay as they are, but a walk must not depend on that.
    std::vector<std::uint16_t> refs;
    for (const marked_ref_row& m : marked_shape_)
        if (m.ref != 0) refs.push_back(m.ref);
    for (const std::uint16_t ref : refs) align_shape(tag, bounds, ref);
}

void align_marked_objects(std::int32_t tag, const rect& bounds) {
    for (const marked_ref_row& m : marked_obj_) {
        const std::optional<std::int32_t> level = get_object_level(m.ref);
        if (level && check_level_lock(*level, true)) return;
    }
    std::vector<std::uint16_t> refs;
    for (const marked_ref_row& m : marked_obj_) refs.push_back(m.ref);
    for (const std::uint16_t ref : refs) {
        const std::optional<rect> r = get_object_rect(ref);
        const object_row* o = find_object(ref);
        if (!r || !o) continue;
        const align_shift d = align_offset(tag, bounds, normalised(*r));
        set_object_position(ref, wide{o->x} + d.dx, wide{o->y} + d.dy);
    }
}

}  // namespace mdr
