// The painted view of the editing benchmarks.
#include "bench/painted_view.h"

#include <utility>

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "view/painter.h"
#include "view/view_window.h"

namespace mdr::bench {

namespace {

window_id open_view(gui::handler on_event) {
    gui::window_spec desc;
    desc.kind = gui::window_kind::frame;
    desc.rect = {0, 0, 1600, 1000};
    desc.on_event = std::move(on_event);
    const window_id view = gui::create_window(desc);
    view_inst_.push_back({view});
    gui::process_pending_events();
    gui::draw_context dc = gui::draw_context::for_window(view);
    paint_diagram(1, dc, 0, 0.0, 0.0);
    return view;
}

}  // namespace

window_id open_painted_view() { return open_view({}); }

window_id open_live_view() {
    // Only paints, releases and view commands reach the view's handler: its creation would
    // open a start-up document in place of the benchmark's.
    const window_id view = open_view([](window_id w, const gui::event& e) -> gui::result {
        if (e.kind != gui::event_kind::update && e.kind != gui::event_kind::mouseup && e.kind != gui::event_kind::user)
            return std::nullopt;
        return win_view_eh(w, e);
    });
    gui::process_pending_events();
    return view;
}

void close_painted_view(window_id view) {
    view_inst_.clear();
    gui::destroy_window(view);
    gui::process_pending_events();
}

}  // namespace mdr::bench
