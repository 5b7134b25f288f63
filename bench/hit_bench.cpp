// The hit test at random positions of a view showing generated documents of 10,000 and
// 60,000 Objects (as many Links, with Shapes and points), after a paint has filled the
// painter's caches; the counters give the median and worst single call in microseconds, and
// what bringing the candidate lists up to date costs, first and after a repaint.
// Then the heap the 60,000-Object document takes, read from its file into a view that zooms
// out step by step until all of it shows and the zoom goes no lower, hovering at each step:
// the most it holds per byte of file (goal <= 3).

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/generate_document.h"
#include "bench/painted_view.h"
#include "document/entities.h"
#include "document/file_format.h"
#include "document/params.h"
#include "document/records.h"
#include "document/slot_fonts.h"
#include "editing/marking/hit_index.h"
#include "editing/marking/hit_test.h"
#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "view/painter.h"
#include "viewport/drawn_rects.h"
#include "viewport/view_state.h"

namespace {

using namespace mdr;

constexpr int view_width = 1600;
constexpr int view_height = 1000;

void classify_at_random(benchmark::State& state, std::uint32_t objects) {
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
    gui::draw_context dc = gui::draw_context::for_window(view);
    paint_diagram(1, dc, 0, 0.0, 0.0);
    // As the view does after each paint; its cost is reported beside the paint's.
    const auto refresh_start = std::chrono::steady_clock::now();
    refresh_hit_index();
    const double refresh_us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - refresh_start).count();
    paint_diagram(1, dc, 0, 0.0, 0.0);
    const auto repaint_start = std::chrono::steady_clock::now();
    refresh_hit_index();
    const double refresh_after_paint_us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - repaint_start).count();

    std::mt19937 rng(911);
    std::uniform_int_distribution<int> dx(0, view_width - 1), dy(0, view_height - 1);
    std::vector<double> micros;
    for (auto _ : state) {
        const gui::point device{dx(rng), dy(rng)};
        const gui::point doc = view_device_to_document(device).value_or(gui::point{0, 0});
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(classify_point(doc.x, doc.y, 1, device));
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["objects"] = objects;
    state.counters["drawn"] = static_cast<double>(objrect_.size());
    state.counters["links_drawn"] = static_cast<double>(label_pt_.size());
    state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
    state.counters["worst_us"] = micros.empty() ? 0 : micros.back();
    state.counters["first_build_us"] = refresh_us;
    state.counters["rebuild_after_paint_us"] = refresh_after_paint_us;
    view_inst_.clear();
    gui::destroy_window(view);
    gui::process_pending_events();
}

void BM_ClassifyPoint10k(benchmark::State& state) { classify_at_random(state, 10000); }
void BM_ClassifyPoint60k(benchmark::State& state) { classify_at_random(state, 60000); }

BENCHMARK(BM_ClassifyPoint10k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClassifyPoint60k)->Unit(benchmark::kMicrosecond);

std::size_t heap_in_use() {
    const struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

// The heap is sampled after each step's paint and hovers, when the view holds what it keeps.
void BM_HeapZoomedOut60k(benchmark::State& state) {
    // The hit tolerance follows the zoom, as in the program.
    register_view_state();
    clear_document_tables();
    bench::generate_document(60000);
    const char* tmp = std::getenv("TMPDIR");
    const std::string path = std::string(tmp ? tmp : "/tmp") + "/mdr-bench-hit-" + std::to_string(getpid()) + ".mdr";
    write_document_tables(path);
    const double file_bytes = static_cast<double>(std::filesystem::file_size(path));
    double ratio = 0, peak = 0;
    int steps = 0, zoom = 0;
    for (auto _ : state) {
        clear_document_tables();
        malloc_trim(0);
        const std::size_t before = heap_in_use();
        read_document_file(path);
        unpack_points();
        update_level_range();
        reset_view_state();
        rebuild_slot_fonts();
        const window_id view = bench::open_live_view();
        std::mt19937 rng(912);
        std::uniform_int_distribution<int> dx(0, view_width - 1), dy(0, view_height - 1);
        std::size_t most = heap_in_use() - before;
        steps = 0;
        for (zoom = get_view_state().zoom; zoom > 3; ++steps) {
            change_view_state(view_target_zoom, view_code::zoom_out, 0);
            gui::process_pending_events();
            for (int k = 0; k < 20; ++k) {
                const gui::point device{dx(rng), dy(rng)};
                const gui::point doc = view_device_to_document(device).value_or(gui::point{0, 0});
                benchmark::DoNotOptimize(classify_point(doc.x, doc.y, get_view_state().level, device));
            }
            most = std::max(most, heap_in_use() - before);
            if (get_view_state().zoom == zoom) break;
            zoom = get_view_state().zoom;
        }
        bench::close_painted_view(view);
        peak = static_cast<double>(most);
        ratio = peak / file_bytes;
    }
    std::remove(path.c_str());
    state.counters["file_MB"] = file_bytes / 1e6;
    state.counters["peak_heap_MB"] = peak / 1e6;
    state.counters["zoom_steps"] = steps;
    state.counters["last_zoom"] = zoom;
    state.counters["ratio"] = ratio;
    char label[64];
    std::snprintf(label, sizeof label, "ratio=%.2f goal<=3.0 %s", ratio, ratio <= 3.0 ? "holds" : "MISSED");
    state.SetLabel(label);
}

BENCHMARK(BM_HeapZoomedOut60k)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
