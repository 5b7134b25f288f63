// The drag's figure per mode and the record of what is on screen. Inverted figures vanish
// when drawn twice, so the record, not the row, decides what a removal draws: a figure that
// was skipped (auto-scroll) is never drawn "away" onto the diagram.
#include "editing/drag/drag_feedback.h"

#include <optional>

#include "editing/drag/drag_drawing.h"
#include "editing/drag/drag_geometry.h"
#include "editing/drag/drag_move.h"
#include "editing/drag/resize_handles.h"
#include "editing/marking/hit_test.h"
#include "entities/link_services.h"
#include "platform/gui/draw.h"
#include "platform/gui/mouse_state.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "shell/util/numeric.h"
#include "viewport/drawn_rects.h"

namespace mdr {

namespace {

// Turns the current drag row into a list of figure parts, puts them on the view by inversion and
// takes them down again. show_drag_feedback reads the row, drag_figure builds the parts, and
// put_up_figure removes the old figure, filters the new one and hands it to paint_all. shown_ is
// the state they share: it must hold just the parts now inverted on the view, because
// erase_drag_feedback removes a figure by painting that list a second time. Parts carry finished
// coordinates, so a removal doesn't depend on what the row has become since.
std::vector<figure_part> shown_;

constexpr int move_outline_points = 50;
constexpr int label_square_half = 312;
// The box that follows the pointer is 240 by 50 document units, centred on it.
constexpr int label_box_half_width = 120;
constexpr int label_box_half_height = 25;

figure_part shape_part(int kind, int points, int flag, const rect& r) {
    return {figure_part_kind::shape, kind, points, flag, 0, 0, r};
}
// The point is stored twice to fill the rectangle. Painting reads only left and top, but the
// comparison of parts looks at all four values.
figure_part guide_part(int kind, int x, int y) { return {figure_part_kind::guide, kind, 0, 0, 0, 0, {x, y, x, y}}; }
figure_part line_part(int x1, int y1, int x2, int y2) {
    return {figure_part_kind::line, 0, 0, 0, 0, 0, {x1, y1, x2, y2}};
}
// Takes 64-bit edges so that a centre near the end of the int range can have its half size added
// before the result is saturated.
figure_part box_part(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
    return {figure_part_kind::box, 0, 0, 0, 0, 0, {saturate_int(l), saturate_int(t), saturate_int(r), saturate_int(b)}};
}


// The straight line of a control-point drag, from the end that stays to the pointer.
figure_part control_line(const drag_row& d) {
    // With sub 24 the line starts at the second end (start3, start4), with any other value at the
    // first (start1, start2).
    const bool second = d.sub == 24;
    return line_part(second ? d.start3 : d.start1, second ? d.start4 : d.start2, d.cur3, d.cur4);
}

void add_guide(std::vector<figure_part>& parts, int kind, int handle, const rect& r) {
    // A handle without a point adds no guide. The kind goes into the part so that put_up_figure
    // can check it against the crosshair setting later.
    if (const std::optional<handle_point_pair> g = handle_points(handle, r, r)) parts.push_back(guide_part(kind, g->x1, g->y1));
}

// Calls the paint_ functions, not the draw_ ones: a removal has to draw even while auto-scroll
// suppresses new figures.
void paint(const figure_part& p) {
    switch (p.kind) {
        case figure_part_kind::shape: paint_drag_shape(p.a, p.b, p.c, p.r); break;
        case figure_part_kind::guide: paint_guide_lines(p.r.left, p.r.top); break;
        case figure_part_kind::rubber: paint_drag_polyline(p.a, p.r.left, p.r.top, p.r.right, p.r.bottom); break;
        case figure_part_kind::line: paint_drag_line(p.r.left, p.r.top, p.r.right, p.r.bottom); break;
        case figure_part_kind::link_bend:
            paint_link_bend_line(p.a, p.b, p.r.left, p.r.top, p.r.right, p.r.bottom);
            break;
        case figure_part_kind::square: paint_drag_square(p.r.left, p.r.top); break;
        case figure_part_kind::box: paint_drag_box(p.r); break;
    }
}

// Draws parts in the inverting mode and leaves the view's drawing tools as they were.
void paint_all(const std::vector<figure_part>& parts) {
    if (parts.empty()) return;
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return;
    gui::draw_context dc = gui::draw_context::for_window(*view);
    // Saved before begin_drag_drawing changes pen, brush and mode, so that the view ends up in the
    // mode it had, whether a drag was drawing or not.
    const gui::draw_state saved = dc.state();
    begin_drag_drawing();
    for (const figure_part& p : parts) paint(p);
    dc.set_state(saved);
}

// The guide kind a press leaves for the first figure: Object handles take none, Shape
// handles the keys held at the press.
int press_guide_kind(const drag_row& d) {
    // Kind 0 does not rule the guide out: guide_lines_wanted still lets it through when the
    // crosshair setting is on.
    if (d.mode == drag_mode::resize && d.sub > hover::locked_object) return 0;
    return gui::held_modifier_keys();
}

}  // namespace

std::vector<figure_part> drag_figure(const drag_row& d, int guide_kind) {
    std::vector<figure_part> parts;
    switch (d.mode) {
        case drag_mode::move_objects: {
            parts.push_back(shape_part(d.aux, move_outline_points, 0, drag_cur_rect(d)));
            // In this mode ref2 holds the guide kind, and the guide_kind argument is not used.
            add_guide(parts, d.ref2, handle::inside, drag_cur_rect(d));
            break;
        }
        case drag_mode::resize: {
            // Here ref2 is a marker and not a curvature: a control point of a Bezier is being
            // dragged, so a straight line stands for it.
            if (d.ref2 == bezier_handle_marker && d.aux == 38) {
                parts.push_back(control_line(d));
            } else if (d.sub == hover::line_midpoint) {
                // Dragging the midpoint bends the line between fixed ends: the rectangle is the
                // one from the start, and only the curvature in ref2 changes.
                parts.push_back(shape_part(d.aux, d.ref2, 0, drag_start_rect(d)));
            } else {
                const outline_kind e = resize_outline_kind(d.ref, d.sub);
                parts.push_back(shape_part(d.aux, d.ref2, e.kind, drag_cur_rect(d)));
                add_guide(parts, guide_kind, d.sub, drag_cur_rect(d));
            }
            break;
        }
        case drag_mode::link: {
            if (d.sub == hover::link_midpoint) {
                // cur1 is 1 until a move drew the bent line in form 5 or 6.
                if (d.cur1 == 5 || d.cur1 == 6) {
                    // paint uses the form, the curvature and the ends; the two refs count only
                    // when parts are compared.
                    parts.push_back({figure_part_kind::link_bend, d.cur1, d.aux, 0, d.ref, d.ref2, drag_start_rect(d)});
                    // The square goes where the label point is now; it is taken down there too.
                    if (const std::optional<gui::point> l = cache_bend_label_point(d.cur1, d.aux, d.ref, d.ref2, d.start1,
                                                                                   d.start2, d.start3, d.start4))
                        parts.push_back({figure_part_kind::square, 0, 0, 0, 0, 0, {l->x, l->y, l->x, l->y}});
                }
            } else if (d.sub == hover::control_point1 || d.sub == hover::control_point2) {
                parts.push_back(control_line(d));
            } else {
                parts.push_back({figure_part_kind::rubber, d.aux, 0, 0, 0, 0, drag_cur_rect(d)});
            }
            break;
        }
        case drag_mode::link_label: {
            // The boxes come once the click window has passed.
            if (!time_mark_passed(d.mark)) break;
            // The square marks where the label sits now. For a label point at (1000, 500) it runs
            // from 688 to 1312 across and from 188 to 812 down. Without a cached point only the
            // pointer's box is shown.
            if (const std::optional<label_point_row> l = get_link_label_point(d.ref, d.ref2))
                parts.push_back(box_part(std::int64_t{l->mid_x} - label_square_half,
                                         std::int64_t{l->mid_y} - label_square_half,
                                         std::int64_t{l->mid_x} + label_square_half,
                                         std::int64_t{l->mid_y} + label_square_half));
            parts.push_back(box_part(std::int64_t{d.cur3} - label_box_half_width,
                                     std::int64_t{d.cur4} - label_box_half_height,
                                     std::int64_t{d.cur3} + label_box_half_width,
                                     std::int64_t{d.cur4} + label_box_half_height));
            break;
        }
        case drag_mode::vertex_or_point: {
            // Kind 7 is a straight line, here from the fixed anchor to the moving point, where the
            // guide cross is placed too.
            parts.push_back(shape_part(7, 0, 0, {d.anchor_x, d.anchor_y, d.cur1, d.cur2}));
            parts.push_back(guide_part(d.ref2, d.cur1, d.cur2));
            break;
        }
        case drag_mode::rotate_symbol: parts.push_back(line_part(d.start1, d.start2, d.start3, d.start4)); break;
        default: break;
    }
    return parts;
}

void put_up_figure(const std::vector<figure_part>& parts) {
    // The old figure goes before the suppression check, so it also disappears when auto-scroll has
    // just begun. This empties shown_, so parts must not be the list that shown_figure returns.
    erase_drag_feedback();
    if (drag_drawing_suppressed() || !only_window(view_inst_)) return;
    // Guides the setting hides are dropped before the record is made; recorded, they would be
    // drawn for the first time when the figure is removed.
    for (const figure_part& p : parts)
        if (p.kind != figure_part_kind::guide || guide_lines_wanted(p.a)) shown_.push_back(p);
    paint_all(shown_);
}

const std::vector<figure_part>& shown_figure() { return shown_; }

// Meant for when the pixels are replaced anyway: a figure still on the view would stay there, as
// nothing remembers it.
void forget_drag_feedback() { shown_.clear(); }

void show_drag_feedback() {
    const drag_row* d = current_drag();
    if (!d) {
        erase_drag_feedback();
        return;
    }
    put_up_figure(drag_figure(*d, press_guide_kind(*d)));
}

void erase_drag_feedback() {
    if (shown_.empty()) return;
    // The list is taken out first, so the record is already empty while the parts are inverted
    // back. The clear is needed because a moved-from vector has no guaranteed content.
    const std::vector<figure_part> parts = std::move(shown_);
    shown_.clear();
    paint_all(parts);
}

}  // namespace mdr
