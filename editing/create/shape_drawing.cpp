// What a rectangle dragged out on the view becomes, the shape gravity of dragged corners,
// plotted and erased points, and the rubber edges of a polygon being entered.
#include "editing/create/shape_drawing.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <cstdlib>

#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/hooks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/refs.h"
#include "document/undo_records.h"
#include "editing/clipboard/delete_marked.h"
#include "editing/marking/region_marking.h"
#include "editing/setting_positions.h"
#include "editing/undo/undo.h"
#include "entities/object_services.h"
#include "entities/shape_services.h"
#include "files/backup.h"
#include "levels/level_services.h"
#include "levels/sequencing.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "shell/state/selection.h"
#include "shell/util/geometry.h"
#include "shell/util/numeric.h"
#include "viewport/invalidation.h"
#include "viewport/palette.h"
#include "viewport/view_geometry.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// Toolbox groups read here.

constexpr std::int32_t curve_curvature = 49;

// Below these half-perimeters a release counts as a click that makes an Object; the Mark
// region tool needs a larger band before it draws a region instead.
constexpr std::int32_t object_click_size = 16;
constexpr std::int32_t region_click_size = 800;
// A drag makes a Shape only when its half-perimeter was below this at the press and has reached it
// at the release: 0 to 31 makes nothing, 0 to 32 does.
constexpr std::int32_t fresh_shape_size = 32;

// Reach towards a vertex, measured as horizontal plus vertical distance; the edge reach below is
// measured straight across the edge. Both limits are exclusive.
constexpr std::int32_t vertex_gravity = 40;
constexpr std::int32_t edge_gravity = 30;
constexpr std::int32_t plot_step = 10;

constexpr int new_shape_margin = 4;
constexpr int point_margin = 12;
constexpr int labelled_point_margin = 100;

bool point_in(const point_row& p, std::int32_t level, const rect& r) {
    return p.level == level && is_between(p.x, r.left, r.right) && is_between(p.y, r.bottom, r.top);
}

// A click, or a small rectangle around nothing, makes an Object at its centre.
// None when the rule does not apply; else whether the Object was made.
std::optional<bool> object_from_click(std::int32_t tool, std::int32_t new_size, const rect& r, std::int32_t level) {
    // The limit depends on the tool: a size of 500 counts as a click for the Mark region tool, but
    // goes on to shape_from_drag for the others.
    if (!(tool == shape_kind::mark_region ? new_size < region_click_size : new_size < object_click_size)) return std::nullopt;
    clear_marks();
    mark_entities_in_rect(0, level, r);
    // Marking serves as the emptiness test, which is why the old marks are cleared first. A
    // nullopt from here on may leave marks behind; shape_from_drag clears them before it does
    // anything else.
    if (get_marked_kind() != 0) return std::nullopt;
    if (level_point_in_rect(level, r)) return std::nullopt;
    const object_defaults_row defaults = object_defaults();
    const rect s = snap_rect_to_grid(get_para(para::snap_objects), r);
    // Answers true although nothing is made: the click is dealt with, so it must not go on to
    // become a Shape, and false is kept for a refused creation.
    if (!confirm_unlock_before_edit()) return true;
    // The sum is taken in 64 bits so that two large coordinates cannot overflow; the division
    // drops the half, so 10 and 15 give 12.
    const std::int32_t x = static_cast<std::int32_t>((std::int64_t{s.left} + s.right) / 2);
    const std::int32_t y = static_cast<std::int32_t>((std::int64_t{s.top} + s.bottom) / 2);
    if (!hooks::document.create_object_at(defaults.id_prefix, x, y, "", 1)) return false;
    refresh_smart_sequence();
    update_level_range();
    return true;
}

// A rectangle drawn from a point becomes a Shape of the Toolbox's kind, or a region.
void shape_from_drag(std::int32_t old_size, std::int32_t new_size, const rect& dragged, std::int32_t level) {
    clear_marks();
    if (!(old_size < fresh_shape_size && new_size >= fresh_shape_size)) return;
    rect r = snap_rect_to_grid(get_para(para::snap_shapes), dragged);
    // Gravity comes after the grid and so wins over it, and it moves only the right bottom corner.
    // Ignoring ref 0 skips region rows and the rubber edges of a polygon, which are stored with
    // ref 0.
    const snapped_point corner = snap_to_shapes(0, r.right, r.bottom);
    r.right = corner.x;
    r.bottom = corner.y;
    const std::int32_t kind = hooks::document.current_tool(toolbox_group::drawing);
    shape_row row{0, kind, level, 0, 0, r.left, r.top, r.right, r.bottom};
    const std::int32_t curvature = kind == shape_kind::curve ? curve_curvature : 0;
    // The curvature fills the high byte and the colour the low one: a curve with colour 5 gives 49
    // * 256 + 5 = 12549.
    row.curve_fill = static_cast<std::uint16_t>(curvature * 256 + (get_new_entity_color() & 0xFF));
    if (kind == shape_kind::mark_region) {
        // A region is a mark on the view, not content: no step, nothing to undo.
        s_.push_back(row);
    } else {
        // The lock and the free ref are settled before the undo step opens, so giving up here
        // leaves neither a row nor a step.
        if (check_level_lock(level, false)) return;
        const std::optional<std::uint16_t> ref = new_unused_shape_ref();
        if (!ref) return;
        const default_line_style line = get_default_line_style();
        const std::int32_t v = line.dashed + 2 * line.dotted;
        row.ref = *ref;
        // Line pattern, fill and width share one number: dashed only (v = 1), fill tool 3 and
        // width tool 1 give 4 + 512 + 2 = 518.
        row.style = v * 4 + (hooks::document.current_tool(toolbox_group::fill) - 1) * 256 + 2 * hooks::document.current_tool(toolbox_group::line_width);
        undo_step step("Create Shape");
        s_.push_back(row);
        // The new Shape stays marked until the step has closed, then loses that mark before the
        // rectangle's contents are marked below.
        mark_shape(*ref);
        step.close();
        marked_shape_.erase_key(by_key, *ref);
    }
    mark_entities_in_rect(kind, level, r);
    mark_area_changed(r, new_shape_margin);
    update_level_range();
}

}  // namespace

bool create_shape_by_drag(std::int32_t old_size, std::int32_t new_size, const rect& r) {
    const std::int32_t level = get_view_state().level;
    // A value, true or false, ends the matter here; only nullopt lets the drag become a Shape.
    // From then on the answer is true even if no Shape results.
    if (const std::optional<bool> made = object_from_click(hooks::document.current_tool(toolbox_group::drawing), new_size, r, level)) return *made;
    shape_from_drag(old_size, new_size, r, level);
    return true;
}

// Tries vertices, then horizontal edges, then vertical ones, over all Shapes each time, so a
// vertex in reach beats a closer edge. Within a pass the first hit in table order wins, not the
// nearest.
snapped_point snap_to_shapes(std::uint16_t ignore, std::int32_t x, std::int32_t y) {
    if (regi_get_int("Pref", pref::shape_gravity) == 0) return {x, y};
    const std::int32_t level = get_view_state().level;
    // Runs visit over the candidate Shapes and stops at the first one that answers true.
    auto others = [&](auto&& visit) {
        for (const shape_row& s : s_)
            if (s.ref != ignore && s.level == level)
                if (visit(s)) return true;
        return false;
    };
    snapped_point out{x, y};
    auto near = [](std::int64_t a, std::int64_t b, std::int64_t reach) { return std::llabs(a - b) < reach; };
    if (others([&](const shape_row& s) {
            // An offset of 25 and 14 adds up to 39 and pulls the point; 25 and 15 make 40 and do
            // not.
            for (const gui::point& v : enum_shape_vertices(s.kind, {s.left, s.top, s.right, s.bottom}))
                if (std::llabs(std::int64_t{x} - v.x) + std::llabs(std::int64_t{y} - v.y) < vertex_gravity) {
                    out = {v.x, v.y};
                    return true;
                }
            return false;
        }))
        return out;
    if (others([&](const shape_row& s) {
            // A horizontal edge attracts only while x lies within the Shape's width, and it
            // changes y alone; the next pass does the same with the axes swapped.
            if (!is_between(x, s.left, s.right)) return false;
            for (int edge : enum_shape_horizontal_edges(s.kind, {s.left, s.top, s.right, s.bottom}))
                if (near(y, edge, edge_gravity)) {
                    out = {x, edge};
                    return true;
                }
            return false;
        }))
        return out;
    if (others([&](const shape_row& s) {
            if (!is_between(y, s.top, s.bottom)) return false;
            for (int edge : enum_shape_vertical_edges(s.kind, {s.left, s.top, s.right, s.bottom}))
                if (near(x, edge, edge_gravity)) {
                    out = {edge, y};
                    return true;
                }
            return false;
        }))
        return out;
    return {x, y};
}

rect snap_corner_to_shapes(int handle, std::uint16_t ignore, const rect& r) {
    rect out = r;
    // Takes references to two sides of out, so the corner moves while the opposite one stays put.
    auto pull = [&](std::int32_t& x, std::int32_t& y) {
        const snapped_point p = snap_to_shapes(ignore, x, y);
        x = p.x;
        y = p.y;
    };
    switch (handle) {
        case 1: pull(out.left, out.top); break;
        case 3: pull(out.right, out.top); break;
        case 5: pull(out.right, out.bottom); break;
        case 7: pull(out.left, out.bottom); break;
        default: break;
    }
    return out;
}

snapped_point add_plot_point(std::int32_t distance, std::int32_t level, std::int32_t x, std::int32_t y,
                             std::int32_t last_x, std::int32_t last_y) {
    // Handing back the old last point lets the distance keep growing from it: 10 plots nothing, 11
    // does.
    if (distance <= plot_step) return {last_x, last_y};
    // A rectangle without extent lets the rectangle snapping serve for a single point.
    const rect at = snap_rect_to_grid(get_para(para::snap_points), {x, y, x, y});
    // A new point replaces whatever stands on its place, of any style or colour.
    xy_.erase_key(by_key, point_place_key(level, at.left, at.top));
    // New rows go to the front, so a search from the start, as in add_polygon_segment, meets the
    // newest point first.
    xy_.push_front({hooks::document.current_tool(toolbox_group::point_style), level, at.left, at.top,
                    static_cast<std::int32_t>(get_current_color().value)});
    mark_area_changed(at, get_para(para::show_coordinates) == 1 ? labelled_point_margin : point_margin);
    mark_document_changed();
    // Answers the position passed in, not the grid place that was stored, so snapping does not
    // shift the start of the next distance.
    return {x, y};
}

void remove_points_in_rect(bool record, std::int32_t level, const rect& r) {
    if (hooks::shell.check_level_lock(level, false)) return;
    for (auto h = xy_.first(); h != point_table::npos;) {
        // The successor is fetched first because the row at h may be gone after this pass.
        const auto next = xy_.next(h);
        if (point_in(xy_[h], level, r)) {
            if (record) before_.push_back(take_placed<record_table::xy>(xy_, h));
            else xy_.erase(h);
        }
        h = next;
    }
}

void add_polygon_segment(std::int32_t x, std::int32_t y) {
    const auto h = xy_.find_first_if([](const point_row& p) { return p.kind == point_kind::vertex; });
    if (h == point_table::npos) return;
    const point_row& v = xy_[h];
    // With the mouse still on the vertex the edge would have no length.
    if (v.x == x && v.y == y) return;
    const std::uint16_t colour = static_cast<std::uint16_t>(get_current_color().index & 0xFFFF);
    // The edge takes its level from the vertex, not from the view, and is added without an undo
    // step.
    s_.push_back({0, shape_kind::line, v.level, colour, 0, x, y, v.x, v.y});
    mark_area_changed({x, y, v.x, v.y}, new_shape_margin);
}

bool level_point_in_rect(std::int32_t level, const rect& r) {
    // Points of every kind count, polygon vertices included, so any of them keeps a click from
    // making an Object.
    return xy_.find_first_if([&](const point_row& p) { return point_in(p, level, r); }) != point_table::npos;
}

}  // namespace mdr
