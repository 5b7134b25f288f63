// One Shift arrow step (the plane move of the Shift dialog's held arrows and of Shift with
// an arrow key) on a generated 60,000-Object document, without the repaint: the whole
// current level, or 1,000 marked Objects; and the level moves of the dialog's buttons.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/generate_document.h"
#include "document/entities.h"
#include "document/level_masks.h"
#include "document/records.h"
#include "levels/shift_command.h"
#include "shell/hooks.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "viewport/view_state.h"

namespace {

using namespace mdr;

constexpr std::int32_t current_level = 1;

// Arg 1 puts every Object on the current level, so that every row moves.
void shift_document(bool all_on_current) {
    clear_state_tables();
    clear_document_tables();
    bench::generate_document(60000);
    if (all_on_current)
        for (auto h = j_.first(); h != object_table::npos; h = j_.next(h))
            j_.update(h, [](object_row& o) { o.level = current_level; });
    load_level_masks();
    reset_view_state();
    register_view_state();
    set_view_position(current_level, 0, 0);
}

void done() {
    hooks::shell = {};
    clear_state_tables();
    clear_document_tables();
}

void BM_arrow_step(benchmark::State& state) {
    shift_document(state.range(0) != 0);
    std::int32_t step = 1;
    for (auto _ : state) {
        do_shift_command(shift_button::right, step);
        step = -step;  // back and forth, so nothing drifts to the plane's edge
    }
    state.counters["objects"] = static_cast<double>(j_.size());
    done();
}

void BM_arrow_step_marked(benchmark::State& state) {
    shift_document(true);
    std::int64_t n = 1000;
    for (const object_row& o : j_) {
        if (n-- <= 0) break;
        mark_object(o.ref);
    }
    std::int32_t step = 1;
    for (auto _ : state) {
        do_shift_command(shift_button::up, step);
        step = -step;
    }
    done();
}

// A level opened below level 0 and closed again: every row above level 0 moves twice.
void BM_insert_and_delete_level(benchmark::State& state) {
    shift_document(false);
    set_view_position(0, 0, 0);
    for (auto _ : state) {
        do_shift_command(shift_button::insert_level, 1);
        set_view_position(1, 0, 0);
        do_shift_command(shift_button::delete_level, 1);
        set_view_position(0, 0, 0);
    }
    done();
}

}  // namespace

BENCHMARK(BM_arrow_step)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_arrow_step_marked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_insert_and_delete_level)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
