// The hover frame of toolbar and Toolbox cells, drawn by inversion on the frame window and
// on the children that lie over it.
#include "viewport/hover_frame.h"

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"

namespace mdr {

namespace {

constexpr gui::colour frame_grey = gui::rgb(128, 128, 128);

bool overlaps(const rect& r, const gui::screen_rect& o) {
    return r.left <= o.right && r.right >= o.left && r.top <= o.bottom && r.bottom >= o.top;
}

void invert_frame(window_id window, const rect& r) {
    gui::draw_context dc = gui::draw_context::for_window(window);
    if (!dc.valid()) return;
    const gui::draw_state saved = dc.state();
    // In pixels, whatever mapping the window keeps: the view keeps the diagram's.
    dc.set_map_mode(gui::map_mode::text);
    dc.set_mapping({});
    dc.set_draw_mode(gui::draw_mode::invert);
    dc.set_pen({1, gui::pen_style::solid, frame_grey});
    dc.set_brush({gui::brush_style::hollow, gui::white});
    dc.rectangle(r.left, r.top, r.right, r.bottom);
    dc.set_state(saved);
    dc.flush();
}

}  // namespace

void draw_hover_frame(window_id window, const rect& r) {
    invert_frame(window, r);
    for (window_id child : gui::child_windows(window)) {
        const gui::screen_rect o = gui::outer_rect(child);
        if (!overlaps(r, o)) continue;
        draw_hover_frame(child, {r.left - o.left, r.top - o.top, r.right - o.left, r.bottom - o.top});
    }
}

void erase_hover_frame() {
    const std::optional<window_id> frame = only_window(main_inst_);
    if (!frame) return;
    const auto h = mouseoveron_.find_first_if([&](const mouse_over_row& row) { return row.win == *frame; });
    if (h == mouseoveron_.npos) return;
    const mouse_over_row row = mouseoveron_.take(h);
    draw_hover_frame(*frame, row.shown);
}

}  // namespace mdr
