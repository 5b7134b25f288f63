// A Link dragged out of an Object across the generated 60,000-Object document, after a paint
// filled the painter's caches: each mouse move takes down the rubber line, draws the new one
// and looks for a drop target near the pointer. The counters give the median and worst move
// in microseconds; a move must not cost more as the document grows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/generate_document.h"
#include "document/entities.h"
#include "document/records.h"
#include "document/slot_fonts.h"
#include "editing/drag/drag_drawing.h"
#include "editing/drag/drag_move.h"
#include "editing/marking/hit_index.h"
#include "editing/marking/hit_test.h"
#include "entities/link_services.h"
#include "entities/object_services.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "view/painter.h"
#include "viewport/drag_state.h"
#include "viewport/view_state.h"

namespace {

using namespace mdr;

constexpr int view_width = 1600;
constexpr int view_height = 1000;
constexpr int moves = 1000;

void drag_link_across(benchmark::State& state, std::uint32_t objects, bool targets) {
    clear_document_tables();
    bench::generate_document(objects);
    update_level_range();
    reset_view_state();
    rebuild_slot_fonts();
    gui::window_spec desc;
    desc.kind = gui::window_kind::frame;
    desc.rect = {0, 0, view_width, view_height};
    const window_id view = gui::create_window(desc);
    view_inst_.push_back({view});
    gui::process_pending_events();
    {
        gui::draw_context dc = gui::draw_context::for_window(view);
        paint_diagram(1, dc, 0, 0.0, 0.0);
    }
    refresh_hit_index();

    // From the view's top left towards its bottom right, past the click window.
    const gui::point from = view_device_to_document({40, 40}).value_or(gui::point{0, 0});
    const gui::point to = view_device_to_document({view_width - 40, view_height - 40}).value_or(gui::point{0, 0});
    drag_row d;
    d.mode = drag_mode::link;
    d.sub = hover::object_action;
    d.ref = j_.empty() ? 0 : j_[j_.first()].ref;
    d.start1 = d.cur1 = d.cur3 = d.anchor_x = from.x;
    d.start2 = d.cur2 = d.cur4 = d.anchor_y = from.y;
    // Inside the click window a move draws the line and looks for no target.
    if (!targets) d.mark = now_ms() + 3600 * 1000;
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        begin_drag(d);
        begin_drag_drawing();
        show_drag_feedback();
        state.ResumeTiming();
        for (int i = 1; i <= moves; ++i) {
            const int x = from.x + static_cast<int>((std::int64_t{to.x} - from.x) * i / moves);
            const int y = from.y + static_cast<int>((std::int64_t{to.y} - from.y) * i / moves);
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(drag_move(hover::void_area, 0, 0, x, y));
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        state.PauseTiming();
        erase_drag_feedback();
        end_drag_drawing();
        end_drag();
        state.ResumeTiming();
    }
    std::sort(micros.begin(), micros.end());
    state.counters["objects"] = objects;
    state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
    state.counters["worst_us"] = micros.empty() ? 0 : micros.back();
    view_inst_.clear();
    gui::destroy_window(view);
    gui::process_pending_events();
}

void BM_LinkDragMoves1k(benchmark::State& state) { drag_link_across(state, 1000, true); }
void BM_LinkDragMoves60k(benchmark::State& state) { drag_link_across(state, 60000, true); }
void BM_LinkDragLineOnly1k(benchmark::State& state) { drag_link_across(state, 1000, false); }
void BM_LinkDragLineOnly60k(benchmark::State& state) { drag_link_across(state, 60000, false); }

BENCHMARK(BM_LinkDragMoves1k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinkDragMoves60k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinkDragLineOnly1k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinkDragLineOnly60k)->Unit(benchmark::kMillisecond);

}  // namespace
