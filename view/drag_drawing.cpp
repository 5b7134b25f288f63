// The view's inverting drawing: the drag-drawing switch and the hover mark.
#include "view/drag_drawing.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "editing/drag_state.h"
#include "editing/hit_test.h"
#include "platform/gui/draw.h"
#include "render/primitives.h"
#include "shell/numeric.h"
#include "shell/state_tables.h"
#include "view/view_mapping.h"

namespace mdr {

namespace {

// Document units the divider reaches past the frame at each end: a frame from 50 to 90 gets a line
// from 48 to 92.
constexpr int divider_overhang = 2;

}  // namespace

void begin_drag_drawing() {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return;
    gui::draw_context dc = gui::draw_context::for_window(*view);
    dc.set_pen({0, gui::pen_style::dot, gui::white});
    dc.set_draw_mode(gui::draw_mode::invert);
    dc.set_brush({gui::brush_style::hollow, gui::white});
}

// Sets the draw mode alone; the pen and brush chosen by begin_drag_drawing are not touched here.
void end_drag_drawing() {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return;
    gui::draw_context dc = gui::draw_context::for_window(*view);
    dc.set_draw_mode(gui::draw_mode::copy);
}

void draw_guide_lines(int, int, int) {}
void draw_drag_polyline(int, int, int, int, int) {}
void draw_drag_shape(int, int, int, const rect&) {}

void draw_hover_mark(window_id target, int hover, const rect& r) {
    gui::draw_context dc = gui::draw_context::for_window(target);
    if (!dc.valid()) return;
    // Taken before the mapping changes, so the state put back at the end includes the target's own
    // mapping.
    const gui::draw_state saved = dc.state();
    // The mark is in the current level's units whatever mapping the last drawing left.
    dc.set_map_mode(gui::map_mode::anisotropic);
    dc.set_mapping(view_level_mapping(dc.width(), dc.height(), 0, 0, 0));
    dc.set_draw_mode(gui::draw_mode::invert);
    dc.set_brush({gui::brush_style::hollow, gui::white});
    // The parameter hides the namespace hover, but a name before :: is looked up only among
    // namespaces, types and templates.
    if (hover == hover::shape || hover == hover::label) {
        dc.set_pen({0, hover == hover::shape ? gui::pen_style::dot : gui::pen_style::solid, gui::black});
        dc.rectangle(r.left, r.top, r.right, r.bottom);
    } else if (hover == hover::link) {
        dc.set_pen({0, gui::pen_style::solid, gui::black});
        draw_handle_square(dc, r.left, r.top);
        draw_handle_square(dc, r.right, r.bottom);
    } else {
        dc.set_pen({0, gui::pen_style::dot, gui::black});
        dc.rectangle(r.left, r.top, r.right, r.bottom);
        // A third of the width, at most 80 units in: left 100 and right 250 give 150, right 400
        // gives 180 rather than 200. The sums are 64-bit so that extreme coordinates cannot
        // overflow.
        const int x = saturate_int(std::min((2 * std::int64_t{r.left} + r.right) / 3, std::int64_t{r.left} + 80));
        dc.line({x, saturate_int(std::int64_t{r.top} - divider_overhang)},
                {x, saturate_int(std::int64_t{r.bottom} + divider_overhang)});
        // The handles invert too, so the erasing call must find the same drag state as the drawing
        // one, or they stay behind.
        const drag_row* drag = current_drag();
        if (drag && drag->mode == drag_mode::link) draw_resize_handles(dc, r);
    }
    dc.flush();
    dc.set_state(saved);
}

}  // namespace mdr
