// Polygon and polyline entry, and the press side of vertex, point, Point-tool and Eraser work.
#include "editing/drag/polygon_input.h"
#include "shell/state/change_marks.h"

#include <cstdint>
#include <unordered_map>

#include "controls/cursor_hints.h"
#include "document/entities.h"
#include "document/geometry_records.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/refs.h"
#include "editing/create/shape_drawing.h"
#include "editing/drag/drag_drawing.h"
#include "editing/marking/hit_test.h"
#include "editing/undo/undo.h"
#include "entities/shape_services.h"
#include "platform/gui/cursors.h"
#include "render/toolbox_tools.h"
#include "shell/hooks.h"
#include "shell/state/selection.h"
#include "shell/util/geometry.h"
#include "viewport/invalidation.h"
#include "viewport/palette.h"
#include "viewport/view_geometry.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// Keys must be exactly zero, so a Ctrl press fails here and stays available to finish_polyline,
// which asks for keys equal to 2.
bool plain_left(const mouse_input& p) { return p.keys == 0 && p.button == mouse_button::left; }
bool unlocked() { return !hooks::shell.is_file_locked(); }
std::int32_t current_level() { return get_view_state().level; }
std::int32_t current_rgb() { return static_cast<std::int32_t>(get_current_color().value); }

// The vertices of level as a point list: Y then X of each, the first entered (the last row
// in table order) first.
struct vertex_list {
    binary points;
    std::int32_t count = 0;
};
// New vertices are pushed to the front of xy_, so a front-to-back walk meets the newest first. The
// reverse walk below restores the order of entry: A, B, C entered lie in the table as C, B, A and
// are packed as A, B, C.
vertex_list pack_vertices(std::int32_t level) {
    std::vector<const point_row*> rows;
    for (const point_row& p : xy_)
        if (p.kind == point_kind::vertex && p.level == level) rows.push_back(&p);
    std::vector<gui::point> entered;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) entered.push_back({(*it)->x, (*it)->y});
    return {encode_polygon_points(entered), static_cast<std::int32_t>(rows.size())};
}

// Turns the vertices of level into one Shape of kind as an undo step. Refuses, leaving the
// vertices for another try, only when every Shape reference is in use.
bool make_figure(std::int32_t level, std::int32_t kind, const std::string& step) {
    // The reference is taken before anything is touched, because this is the only step that can
    // refuse. Once past it, the erases below are final.
    const auto ref = new_unused_shape_ref();
    if (!ref) return false;
    // The vertices must be packed before the erase below removes their rows. The bounds are also
    // read now, because the point list is moved away when the attachment row is built.
    vertex_list v = pack_vertices(level);
    const rect bounds = get_polygon_bounds(v.points, v.count);
    xy_.erase_if([](const point_row& p) { return p.kind == point_kind::vertex; });
    // Only lines with reference 0 and style 0 on this level go. A line with a reference of its own
    // or another style stays.
    s_.erase_if([level](const shape_row& s) {
        return s.ref == 0 && s.kind == shape_kind::line && s.level == level && s.style == 0;
    });
    // The step opens after the erases, so it brackets the new Shape row, its point list and the
    // marking, not the removal of the vertices.
    undo_step undo(step);
    shape_row s;
    s.ref = *ref;
    s.kind = kind;
    s.level = level;
    s.curve_fill = static_cast<std::uint16_t>(get_new_entity_color());
    s.style = new_figure_style(kind == shape_kind::polygon);
    s.left = bounds.left;
    s.top = bounds.top;
    s.right = bounds.right;
    s.bottom = bounds.bottom;
    s_.push_back(s);
    // The attachment carries the same reference as the Shape row, which ties the two together, and
    // its count must match the number of points packed.
    bin_.push_back({*ref, attach::polygon, "", v.count, 0, std::move(v.points)});
    mark_shape(*ref);
    undo.close();
    mark_area_changed(bounds, 4);
    // With the Polygon or Polyline tool no longer chosen, the next plain press does not match
    // add_polygon_vertex and cannot begin a new figure by accident.
    set_current_tool(toolbox_group::drawing, drawing_tool::mark_region);
    update_level_range();
    return true;
}

std::size_t vertex_count(std::int32_t level) {
    std::size_t n = 0;
    for (const point_row& p : xy_) n += p.kind == point_kind::vertex && p.level == level;
    return n;
}

bool vertex_at(std::int32_t level, std::int32_t x, std::int32_t y) {
    // The key holds the level and the place but not the kind, so a plotted point at the same spot
    // can share it. Each candidate is therefore checked field by field, and the walk goes on past
    // rows that are not vertices.
    for (auto h = xy_.find_first(by_key, point_place_key(level, x, y)); h != point_table::npos;
         h = xy_.next_same(by_key, h)) {
        const point_row& p = xy_[h];
        if (p.kind == point_kind::vertex && p.level == level && p.x == x && p.y == y) return true;
    }
    return false;
}

}  // namespace

std::int32_t new_figure_style(bool polygon) {
    const default_line_style line = get_default_line_style();
    // The style is a sum of parts. A dashed, undotted line of width choice 3 gives 4 + 6 = 10, and
    // a polygon with fill choice 2 adds 256, giving 266. Fill choice 1 adds nothing.
    std::int32_t style = line.dotted * 8 + line.dashed * 4 + 2 * current_tool(toolbox_group::line_width);
    if (polygon) style += (current_tool(toolbox_group::fill) - 1) * 256;
    return style;
}

std::optional<bool> close_polygon(const mouse_input& press) {
    if (!plain_left(press) || press.hover != hover::point || !unlocked()) return std::nullopt;
    if (current_tool(toolbox_group::drawing) != drawing_tool::polygon) return std::nullopt;
    // One pass: per level, its vertex count, its first-entered vertex and whether any is near.
    struct level_vertices {
        std::size_t count = 0;
        // Points into xy_, so it is valid only until make_figure erases the vertices. The loop
        // below returns straight after that call.
        const point_row* first_entered = nullptr;
        bool near_press = false;
    };
    std::unordered_map<std::int32_t, level_vertices> levels;
    // Levels in the order their first near vertex was met. The map has no defined order, so this
    // list is what decides which level is tried first.
    std::vector<std::int32_t> near_order;
    for (const point_row& p : xy_) {
        if (p.kind != point_kind::vertex) continue;
        level_vertices& l = levels[p.level];
        ++l.count;
        // Overwritten by each row, so it ends at the last row of the level in table order, which
        // is the vertex entered first.
        l.first_entered = &p;
        // The flag lets each level into near_order once, however many of its vertices are near the
        // press.
        if (!l.near_press && is_near(p.x, press.x) && is_near(p.y, press.y)) {
            l.near_press = true;
            near_order.push_back(p.level);
        }
    }
    for (std::int32_t level : near_order) {
        const level_vertices& l = levels[level];
        // A press near some later vertex is not enough: the level needs three vertices and its
        // first one must be near on both axes. Otherwise the next level is tried.
        if (l.count < 3 || !is_near(l.first_entered->x, press.x) || !is_near(l.first_entered->y, press.y)) continue;
        // The press counts as taken even when no Shape reference is free, so it does not go on to
        // the rules that follow.
        make_figure(level, shape_kind::polygon, "Create Polygon");
        return true;
    }
    return std::nullopt;
}

std::optional<bool> finish_polyline(const mouse_input& press) {
    if (press.keys != 2 || press.button != mouse_button::left || !unlocked()) return std::nullopt;
    if (current_tool(toolbox_group::drawing) != drawing_tool::polyline) return std::nullopt;
    const std::int32_t level = current_level();
    // The last vertex is where the Ctrl press was, not snapped, so a polyline can end off the grid.
    xy_.push_front({point_kind::vertex, level, press.x, press.y, current_rgb()});
    // The count includes the vertex just pushed, so two earlier ones are enough. With only one
    // earlier the count is 2: the new vertex stays in the table and the press goes on to the next
    // rule.
    if (vertex_count(level) <= 2) return std::nullopt;
    make_figure(level, shape_kind::polyline, "Create Polyline");
    return true;
}

std::optional<bool> start_vertex_drag(const mouse_input& press) {
    if (press.hover != hover::vertex || press.button != mouse_button::left || !unlocked()) return std::nullopt;
    // The search uses the press position within the hovered Shape on the current level. What it
    // finds is kept in aux, so that the drag knows which corner it holds.
    const auto vertex = find_polygon_point(press.x, press.y, static_cast<std::uint16_t>(press.ref), current_level());
    if (!vertex) return std::nullopt;
    drag_row d;
    d.mode = drag_mode::vertex_or_point;
    d.sub = hover::vertex;
    d.ref = static_cast<std::uint16_t>(press.ref);
    d.ref2 = static_cast<std::uint16_t>(press.keys);
    d.aux = *vertex;
    d.start1 = d.cur1 = press.x;
    d.start2 = d.cur2 = press.y;
    d.anchor_x = press.x;
    d.anchor_y = press.y;
    begin_drag(d);
    return true;
}

std::optional<bool> start_point_drag(const mouse_input& press) {
    if (press.hover != hover::point || press.button != mouse_button::left || !unlocked()) return std::nullopt;
    const std::int32_t tool = current_tool(toolbox_group::drawing);
    // During polygon or polyline entry a press near a point belongs to closing the figure or
    // adding a vertex, never to a drag.
    if (tool == drawing_tool::polygon || tool == drawing_tool::polyline) return std::nullopt;
    // This takes the first row in table order that is near on both axes, which need not be the
    // nearest one.
    const auto h =
        xy_.find_first_if([&](const point_row& p) { return is_near(p.x, press.x) && is_near(p.y, press.y); });
    if (h == point_table::npos) return std::nullopt;
    const point_row& p = xy_[h];
    drag_row d;
    d.mode = drag_mode::vertex_or_point;
    d.sub = hover::point;
    d.ref2 = static_cast<std::uint16_t>(press.keys);
    // The search accepts a row of any kind, so the kind is kept here for the rest of the drag.
    d.aux = p.kind;
    d.start1 = d.start3 = d.cur1 = d.cur3 = press.x;
    d.start2 = d.start4 = d.cur2 = d.cur4 = press.y;
    // The anchor is the point's own place while the start fields hold the press. A point at (100,
    // 50) caught at (101, 50) has anchor 100 and start 101.
    d.anchor_x = p.x;
    d.anchor_y = p.y;
    begin_drag(d);
    return true;
}

std::optional<bool> point_tool_press(const mouse_input& press) {
    if (!plain_left(press)) return std::nullopt;
    const std::int32_t tool = current_tool(toolbox_group::drawing);
    if (tool != drawing_tool::point && tool != drawing_tool::eraser) return std::nullopt;
    const std::int32_t level = current_level();
    // A locked level still takes the press: true is returned without a drag, so no later rule acts
    // on it.
    if (hooks::shell.check_level_lock(level, true)) return true;
    drag_row d;
    // Start, current and anchor all begin at the press, so the drag starts with no extent.
    d.start1 = d.start3 = d.cur1 = d.cur3 = d.anchor_x = press.x;
    d.start2 = d.start4 = d.cur2 = d.cur4 = d.anchor_y = press.y;
    if (tool == drawing_tool::point) {
        set_cursor_and_hint(gui::cursor_code::pencil, status_hint::none);
        d.mode = drag_mode::plot_points;
        d.sub = hover::point;
        begin_drag(d);
        // A distance far above the plotting threshold: the press itself always plots.
        add_plot_point(1000, level, press.x, press.y, press.x, press.y);
    } else {
        set_cursor_and_hint(gui::cursor_code::pencil_region, status_hint::none);
        mark_document_changed();
        d.mode = drag_mode::erase;
        d.sub = hover::void_area;
        begin_drag(d);
    }
    return true;
}

std::optional<bool> add_polygon_vertex(const mouse_input& press) {
    if (!plain_left(press)) return std::nullopt;
    const std::int32_t tool = current_tool(toolbox_group::drawing);
    if (tool != drawing_tool::polygon && tool != drawing_tool::polyline) return std::nullopt;
    // The marks go before the test for an existing vertex, so a press that adds nothing still
    // clears them.
    marked_obj_.clear();
    marked_shape_.clear();
    marked_link_.clear();
    const std::int32_t level = current_level();
    const std::int32_t colour = current_rgb();
    // The press is passed as a rectangle of no size, so its snapped left and top are the snapped
    // point.
    const rect snapped = snap_rect_to_grid(get_para(para::snap_shapes), {press.x, press.y, press.x, press.y});
    const std::int32_t sx = snapped.left, sy = snapped.top;
    // This runs before the new vertex is pushed, so the call still sees the table as the previous
    // presses left it.
    add_polygon_segment(sx, sy);
    if (vertex_at(level, sx, sy)) return std::nullopt;
    // The front of the table is required: pack_vertices and close_polygon both take the last row
    // of a level as the first vertex entered.
    xy_.push_front({point_kind::vertex, level, sx, sy, colour});
    mark_area_changed({sx, sy, sx, sy}, 12);
    mark_document_changed();
    return true;
}

}  // namespace mdr
