// Next Slide on bench::generate_document's 60,000-Object document, the Object it activates
// standing last in the table, timed with the repaint the presenter waits for, beside a full
// repaint of the same view alone; the goal is that repaint plus 5 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/generate_document.h"
#include "bench/painted_view.h"
#include "compute/object_actions.h"
#include "compute/slideshow.h"
#include "document/action_codes.h"
#include "document/records.h"
#include "frame/after_event.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "viewport/invalidation.h"
#include "viewport/view_state.h"

namespace {

using namespace mdr;

constexpr double goal_extra_ms = 5.0;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_NextSlide60k(benchmark::State& state) {
    clear_document_tables();
    clear_state_tables();
    bench::generate_document(60000);
    register_object_actions();
    const window_id view = bench::open_live_view();
    // The slide's Object: "Next" on the view's level, after every other Object, so that the
    // search reads the whole table.
    object_row next;
    next.ref = 65535;
    next.id = "Next";
    next.level = get_view_state().level;
    next.shape = 161;
    next.action = action_code::level_down;
    j_.push_back(next);
    gui::process_pending_events();

    auto ms_since = [](std::chrono::steady_clock::time_point t) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
    };
    std::vector<double> slides, repaints;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        do_slideshow_command(menu_tag::next_slide);
        refresh_after_event();
        redraw_view();
        gui::process_pending_events();
        slides.push_back(ms_since(start));
        state.PauseTiming();
        const auto full = std::chrono::steady_clock::now();
        redraw_view();
        gui::process_pending_events();
        repaints.push_back(ms_since(full));
        state.ResumeTiming();
    }
    const double slide_ms = median(slides);
    const double repaint_ms = median(repaints);
    state.counters["slide_ms"] = slide_ms;
    state.counters["repaint_ms"] = repaint_ms;
    char label[96];
    std::snprintf(label, sizeof label, "slide-repaint=%.2fms goal<=%.1fms %s", slide_ms - repaint_ms, goal_extra_ms,
                  slide_ms - repaint_ms <= goal_extra_ms ? "holds" : "MISSED");
    state.SetLabel(label);
    bench::close_painted_view(view);
    reset_object_actions();
    clear_document_tables();
}

// The search alone, which reads every Object once: the part of Next Slide that grows with
// the document.
void BM_NextSlideSearch60k(benchmark::State& state) {
    clear_document_tables();
    bench::generate_document(60000);
    object_row next;
    next.ref = 65535;
    next.id = "Next";
    next.level = 1;
    j_.push_back(next);
    for (auto _ : state) benchmark::DoNotOptimize(next_slide_object(1));
    clear_document_tables();
}

}  // namespace

BENCHMARK(BM_NextSlideSearch60k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextSlide60k)->Iterations(5)->Unit(benchmark::kMillisecond);
