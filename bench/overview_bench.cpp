// The Overview on bench::generate_document's 60,000-Object document: a full render of its
// miniature at 200 × 150, and a line step of the view's scroll with the Overview closed and
// open (view and Overview repainted as the program does after every step).

#include <benchmark/benchmark.h>

#include "bench/generate_document.h"
#include "document/entities.h"
#include "document/slot_fonts.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "view/overview.h"
#include "view/painter.h"
#include "viewport/view_state.h"

namespace {

using namespace mdr;

constexpr int view_width = 1200;
constexpr int view_height = 800;

// The view repaints what is due, as the program's view does.
gui::result paint_view(window_id w, const gui::event& e) {
    if (e.kind != gui::event_kind::update) return std::nullopt;
    gui::draw_context dc = gui::draw_context::for_window(w);
    if (e.right > e.left && e.bottom > e.top) dc.set_device_clip(e.left, e.top, e.right, e.bottom);
    paint_diagram(1, dc, 0, 0.0, 0.0);
    return 0;
}

struct scene {
    window_id frame = no_window;
    window_id view = no_window;
    window_id overview = no_window;

    explicit scene(bool with_overview) {
        clear_document_tables();
        bench::generate_document(60000);
        update_level_range();
        reset_view_state();
        rebuild_slot_fonts();
        register_overview();
        frame = gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, view_width + 10, view_height + 10},
                                    false, true, {}});
        main_inst_.push_back({frame});
        view = gui::create_window({gui::window_kind::child, frame, "v", {0, 0, view_width, view_height}, false, true,
                                   paint_view});
        view_inst_.push_back({view});
        if (with_overview)
            overview = gui::create_window({gui::window_kind::child, frame, "Overview", {0, 0, 200, 150}, false, true,
                                           win_oview_eh});
        gui::process_pending_events();
    }
    ~scene() {
        gui::destroy_window(frame);
        view_inst_.clear();
        main_inst_.clear();
        gui::process_pending_events();
    }
};

void BM_OverviewFullRender(benchmark::State& state) {
    scene s(true);
    for (auto _ : state) {
        drop_overview_picture();
        paint_overview(s.overview);
    }
}

// One line step down and one back up, each repainted.
void scroll_steps(benchmark::State& state, bool with_overview) {
    scene s(with_overview);
    for (auto _ : state) {
        change_view_state(view_target_scroll_y, view_code::line_down, 0);
        gui::process_pending_events();
        change_view_state(view_target_scroll_y, view_code::line_up, 0);
        gui::process_pending_events();
    }
}

void BM_ScrollStepOverviewClosed(benchmark::State& state) { scroll_steps(state, false); }
void BM_ScrollStepOverviewOpen(benchmark::State& state) { scroll_steps(state, true); }

BENCHMARK(BM_OverviewFullRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStepOverviewClosed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStepOverviewOpen)->Unit(benchmark::kMillisecond);

}  // namespace
