// The view's inverting drawing: the drag-drawing switch and the hover mark.
#include "editing/drag/drag_drawing.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "editing/marking/hit_test.h"
#include "editing/setting_positions.h"
#include "entities/link_services.h"
#include "entities/shape_services.h"
#include "platform/gui/draw.h"
#include "render/link_forms.h"
#include "render/primitives.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/util/geometry.h"
#include "shell/util/numeric.h"
#include "viewport/drag_state.h"
#include "viewport/drawn_rects.h"
#include "viewport/view_mapping.h"

namespace mdr {

namespace {

// Draws temporary figures straight onto the painted view, without asking for a repaint. The paint_
// functions fetch a context through view_context, which selects the current level's mapping, draw
// one figure and flush; without a view they do nothing. They set neither pen nor drawing mode, so
// begin_drag_drawing must have put the view into the inverting mode first, and end_drag_drawing
// takes it back to copying. The three draw_ functions for guide, polyline and shape add the checks
// for auto-scroll and the crosshair setting before they call their paint_ partner. draw_hover_mark
// stands apart: it chooses its own mode and pens and puts the earlier ones back.
constexpr int divider_overhang = 2;
constexpr int ctrl_guide_kind = 2;
// A rubber line has no real length yet: its curves take a fixed inverse length.
constexpr double rubber_inverse_length = 0.001;

// The view's context at the current level's mapping, or none without a view window.
std::optional<gui::draw_context> view_context() {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return std::nullopt;
    gui::draw_context dc = gui::draw_context::for_window(*view);
    if (!dc.valid()) return std::nullopt;
    // The last paint may have left a lower level's mapping selected.
    dc.set_map_mode(gui::map_mode::anisotropic);
    dc.set_mapping(view_level_mapping(dc.width(), dc.height(), 0, 0, 0));
    return dc;
}

// The kind an outline is previewed as: Bezier as a line, polygon and polyline as a rectangle.
int previewed_kind(int kind) {
    if (kind == 38) return 7;
    if (kind == 26 || kind == 27) return 1;
    return kind;
}

}  // namespace

// auto_scroll_step puts its marks into bumping_ at each scroll, and as long as one is left, new
// drag figures are skipped.
bool drag_drawing_suppressed() { return !bumping_.empty(); }

// Kind 2 answers first, so the crosshair setting is read only for the other kinds.
bool guide_lines_wanted(int kind) { return kind == ctrl_guide_kind || regi_get_int("Pref", pref::crosshair) != 0; }

void paint_guide_lines(int x, int y) {
    std::optional<gui::draw_context> dc = view_context();
    if (!dc) return;
    // The lower bound of 10 rules out a division by zero and limits the length of the arms. They
    // grow in document units as the view zooms out: zoom 100 gives 320 * 8 + 2500 = 5060, zoom 10
    // gives 3200 * 8 + 2500 = 28100.
    const int zoom = std::max(get_view_state().zoom, 10);
    draw_cross(*dc, x, y, (32000 / zoom) * 8 + 2500);
    dc->flush();
}

void paint_drag_polyline(int form, int x1, int y1, int x2, int y2) {
    std::optional<gui::draw_context> dc = view_context();
    if (!dc) return;
    // The Bezier forms have no control points before the Link exists.
    const int drawn = form == 14 || form == 15 ? 0 : form;
    // The zero just before the context is the curvature, so the rubber line is drawn unbent
    // whatever the form.
    draw_link_line(drawn, 0, 0, 0, 0, 0, *dc, rubber_inverse_length, x1, y1, x2, y2, {});
    dc->flush();
}

void paint_drag_shape(int kind, int points, int flag, const rect& r) {
    std::optional<gui::draw_context> dc = view_context();
    if (!dc) return;
    // The state is kept because the hollow brush set next would otherwise remain in the view's
    // context. The brush has to be hollow, or the inside of the figure would be inverted along
    // with its outline.
    const gui::draw_state saved = dc->state();
    dc->set_brush({gui::brush_style::hollow, gui::white});
    shape_geometry g;
    g.curvature = points;
    draw_shape(previewed_kind(kind), *dc, flag, g, r);
    dc->flush();
    dc->set_state(saved);
}

void paint_drag_line(int x1, int y1, int x2, int y2) {
    std::optional<gui::draw_context> dc = view_context();
    if (!dc) return;
    // No tool is set here: the dotted pen and the inverting mode are the ones begin_drag_drawing
    // left in the view.
    dc->line({x1, y1}, {x2, y2});
    dc->flush();
}

void paint_drag_box(const rect& r) {
    std::optional<gui::draw_context> dc = view_context();
    if (!dc) return;
    const gui::draw_state saved = dc->state();
    dc->set_brush({gui::brush_style::hollow, gui::white});
    dc->rectangle(r.left, r.top, r.right, r.bottom);
    dc->flush();
    dc->set_state(saved);
}

void paint_link_bend_line(int form, int curvature, int x1, int y1, int x2, int y2) {
    std::optional<gui::draw_context> dc = view_context();
    if (!dc) return;
    // Both ends are known here, so the real inverse length goes in, unlike the fixed one of the
    // rubber line.
    draw_link_line(form, 0, 0, 0, 0, curvature, *dc, point_distance(x1, y1, x2, y2).inv, x1, y1, x2, y2, {});
    dc->flush();
}

std::optional<gui::point> cache_bend_label_point(int form, int curvature, std::uint16_t ref1, std::uint16_t ref2,
                                                 int x1, int y1, int x2, int y2) {
    std::optional<gui::draw_context> dc = view_context();
    if (!dc) return std::nullopt;
    const distance_result d = point_distance(x1, y1, x2, y2);
    // The row count tells whether the call below made a row. With 4 rows before and 5 after, the
    // new row is looked up by its two refs; with 4 after, no point was added and the answer is
    // none.
    const std::size_t rows = label_pt_.size();
    compute_link_label_point(ref1, ref2, form, "", 0, *dc, d.dist, d.inv, x1, y1, x2, y2, 0, 0, 0, curvature);
    // Only a row made now is this line's; an older one belongs to the painted Link.
    if (label_pt_.size() == rows) return std::nullopt;
    const std::optional<label_point_row> label = get_link_label_point(ref1, ref2);
    if (!label) return std::nullopt;
    return gui::point{label->mid_x, label->mid_y};
}

void paint_drag_square(int x, int y) {
    std::optional<gui::draw_context> dc = view_context();
    if (!dc) return;
    const gui::draw_state saved = dc->state();
    dc->set_brush({gui::brush_style::hollow, gui::white});
    draw_handle_square(*dc, x, y);
    dc->flush();
    dc->set_state(saved);
}

void draw_guide_lines(int kind, int x, int y) {
    if (!guide_lines_wanted(kind) || drag_drawing_suppressed()) return;
    paint_guide_lines(x, y);
}

void draw_drag_polyline(int form, int x1, int y1, int x2, int y2) {
    if (drag_drawing_suppressed()) return;
    paint_drag_polyline(form, x1, y1, x2, y2);
}

void draw_drag_shape(int kind, int points, int flag, const rect& r) {
    if (drag_drawing_suppressed()) return;
    paint_drag_shape(kind, points, flag, r);
}

void begin_drag_drawing() {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return;
    gui::draw_context dc = gui::draw_context::for_window(*view);
    // These tools stay in the view's context after this function returns, which is how the paint_
    // functions, each with a context of its own, come to draw with them.
    dc.set_pen({0, gui::pen_style::dot, gui::white});
    dc.set_draw_mode(gui::draw_mode::invert);
    dc.set_brush({gui::brush_style::hollow, gui::white});
}

void end_drag_drawing() {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return;
    gui::draw_context dc = gui::draw_context::for_window(*view);
    // Only the drawing mode goes back; the dotted pen and the hollow brush stay selected.
    dc.set_draw_mode(gui::draw_mode::copy);
}


void draw_hover_mark(window_id target, int hover, const rect& r) {
    gui::draw_context dc = gui::draw_context::for_window(target);
    if (!dc.valid()) return;
    const gui::draw_state saved = dc.state();
    // The mark is in the current level's units whatever mapping the last drawing left.
    dc.set_map_mode(gui::map_mode::anisotropic);
    dc.set_mapping(view_level_mapping(dc.width(), dc.height(), 0, 0, 0));
    dc.set_draw_mode(gui::draw_mode::invert);
    dc.set_brush({gui::brush_style::hollow, gui::white});
    if (hover == hover::shape || hover == hover::label) {
        // A Shape gets a dotted frame and a label a solid one.
        dc.set_pen({0, hover == hover::shape ? gui::pen_style::dot : gui::pen_style::solid, gui::black});
        dc.rectangle(r.left, r.top, r.right, r.bottom);
    } else if (hover == hover::link) {
        dc.set_pen({0, gui::pen_style::solid, gui::black});
        draw_handle_square(dc, r.left, r.top);
        draw_handle_square(dc, r.right, r.bottom);
    } else {
        dc.set_pen({0, gui::pen_style::dot, gui::black});
        dc.rectangle(r.left, r.top, r.right, r.bottom);
        // The divider stands a third of the way across, but at most 80 units from the left edge.
        // From 0 to 150 it is at 50; from 0 to 300 the third would be 100, so it is at 80. The
        // sums are made in 64 bits so that extreme coordinates can't overflow before they are
        // saturated.
        const int x = saturate_int(std::min((2 * std::int64_t{r.left} + r.right) / 3, std::int64_t{r.left} + 80));
        dc.line({x, saturate_int(std::int64_t{r.top} - divider_overhang)},
                {x, saturate_int(std::int64_t{r.bottom} + divider_overhang)});
        // The handles belong to the mark only during a Link drag. An erasing call must therefore
        // find the same drag mode as the drawing call, or the handles would be inverted once and
        // stay visible.
        const drag_row* drag = current_drag();
        if (drag && drag->mode == drag_mode::link) draw_resize_handles(dc, r);
    }
    dc.flush();
    dc.set_state(saved);
}

}  // namespace mdr
