// Creating an Object at a point whose diagonal of free places is taken by 1,000 Objects, in a
// document of only those and in one of 10,000 more, with a view window open: each call walks
// past the whole diagonal. The counters give the median and worst call in microseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/generate_document.h"
#include "document/entities.h"
#include "document/records.h"
#include "editing/create/create_object.h"
#include "editing/undo/undo.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "viewport/view_state.h"

namespace {

using namespace mdr;

constexpr int diagonal = 1000;
constexpr int start_x = -9000, start_y = 9000;

void create_past_diagonal(benchmark::State& state, std::uint32_t others) {
    clear_document_tables();
    clear_undo_tables();
    if (others > 0) bench::generate_document(others);
    std::uint16_t ref = 60000;
    for (int i = 0; i < diagonal; ++i)
        j_.push_back({ref++, "D", 1, start_x + 30 * i, start_y - 30 * i, 0, 0, 161, 15, 0x2001, 0, 0, ""});
    update_level_range();
    reset_view_state();
    gui::window_spec desc;
    desc.kind = gui::window_kind::frame;
    desc.rect = {0, 0, 800, 600};
    const window_id view = gui::create_window(desc);
    view_inst_.push_back({view});
    gui::process_pending_events();
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::optional<std::uint16_t> made = create_object_at("New", start_x, start_y, "", 0);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        // The next call finds the same diagonal: the new Object and its open change go again.
        if (made) j_.erase(j_.find_first(by_key, *made));
        abandon_open_change();
        state.ResumeTiming();
    }
    std::sort(micros.begin(), micros.end());
    state.counters["objects"] = static_cast<double>(j_.size());
    state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
    state.counters["worst_us"] = micros.empty() ? 0 : micros.back();
    view_inst_.clear();
    gui::destroy_window(view);
    gui::process_pending_events();
}

void BM_CreatePastDiagonal(benchmark::State& state) { create_past_diagonal(state, 0); }
void BM_CreatePastDiagonalIn10k(benchmark::State& state) { create_past_diagonal(state, 10000); }

BENCHMARK(BM_CreatePastDiagonal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreatePastDiagonalIn10k)->Unit(benchmark::kMicrosecond);

}  // namespace
