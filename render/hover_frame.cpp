// Drawing the inverted hover frame through the windows that cover the frame.
#include "render/hover_frame.h"

#include "platform/gui/covering_windows.h"
#include "platform/gui/draw.h"

namespace mdr {

namespace {

// Outlines a rectangle by inverting pixels, first on the frame and then on each covering window,
// with the rectangle moved into that window's own coordinates. A window that gives no valid
// drawing context is passed over, and the context's earlier state is put back.
void invert_outline(window_id w, const rect& r, int dx, int dy) {
    gui::draw_context dc = gui::draw_context::for_window(w);
    if (!dc.valid()) return;
    const gui::draw_state saved = dc.state();
    dc.set_draw_mode(gui::draw_mode::invert);
    dc.set_brush({gui::brush_style::hollow, gui::white});
    dc.set_pen({0, gui::pen_style::solid, gui::black});
    dc.rectangle(r.left - dx, r.top - dy, r.right - dx, r.bottom - dy);
    dc.flush();
    dc.set_state(saved);
}

}  // namespace

void draw_hover_frame(window_id frame, const rect& r) {
    invert_outline(frame, r, 0, 0);
    // For a covering window at x 100 in the frame, a left edge of 120 is drawn at 20.
    for (const gui::covering_window& c : gui::windows_covering(frame)) invert_outline(c.win, r, c.x, c.y);
}

}  // namespace mdr
