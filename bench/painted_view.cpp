// The painted view of the editing benchmarks.
#include "bench/painted_view.h"

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "shell/state_tables.h"
#include "view/painter.h"

namespace mdr::bench {

window_id open_painted_view() {
    gui::window_spec desc;
    desc.kind = gui::window_kind::frame;
    desc.rect = {0, 0, 1600, 1000};
    const window_id view = gui::create_window(desc);
    view_inst_.push_back({view});
    gui::process_pending_events();
    gui::draw_context dc = gui::draw_context::for_window(view);
    paint_diagram(1, dc, 0, 0.0, 0.0);
    return view;
}

void close_painted_view(window_id view) {
    view_inst_.clear();
    gui::destroy_window(view);
    gui::process_pending_events();
}

}  // namespace mdr::bench
