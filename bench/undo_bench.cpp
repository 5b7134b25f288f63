// Speed of Undo and Redo of one "Move Object" step of 1,000 and 10,000 entities (half
// Objects with two attachments each, half Links) in generated documents of 10,000 and
// 60,000 Objects: a step's cost must follow its size, not the document's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "bench/generate_document.h"
#include "document/records.h"
#include "editing/undo/undo.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"

namespace {

using namespace mdr;

// A fresh document of objects Objects with the step recorded: every marked Object moved,
// and given a picture-file name and a cluster code; every marked Link relabelled.
void prepare(std::uint32_t objects, std::uint32_t step) {
    clear_undo_tables();
    clear_state_tables();
    clear_document_tables();
    bench::generate_document(objects);
    std::uint32_t n = 0;
    for (const object_row& o : j_) {
        if (n++ >= step / 2) break;
        mark_object(o.ref);
    }
    n = 0;
    for (const link_row& l : b_) {
        if (n++ >= step - step / 2) break;
        mark_link(l.ref1, l.ref2);
    }
    edit_command(edit_code::begin_change);
    for (const marked_ref_row& m : marked_obj_) {
        auto h = j_.find_first(by_key, m.ref);
        object_row o = j_.take(h);
        o.x = std::min(o.x + 40, 10000);
        j_.push_back(std::move(o));
        bin_.push_back({m.ref, attach::picture_file, "a.bmp", 0, 0, {}});
        bin_.push_back({m.ref, attach::cluster, "", 20, 20, {1, 0}});
    }
    for (const marked_link_row& m : marked_link_) {
        auto h = b_.find_first(by_key, link_key(m.ref1, m.ref2));
        b_.update(h, [](link_row& l) { l.label = l.label + " moved"; });
    }
    record_undo_entry("Move Object");
}

// Times Undo, or Redo, of the step; the other direction runs untimed in between.
void replay(benchmark::State& state, bool redo) {
    auto objects = static_cast<std::uint32_t>(state.range(0));
    auto step = static_cast<std::uint32_t>(state.range(1));
    prepare(objects, step);
    for (auto _ : state) {
        if (redo) {
            state.PauseTiming();
            edit_command(edit_code::undo);
            state.ResumeTiming();
            edit_command(edit_code::redo);
        } else {
            edit_command(edit_code::undo);
            state.PauseTiming();
            edit_command(edit_code::redo);
            state.ResumeTiming();
        }
    }
    state.counters["records"] = static_cast<double>(before_.size() + after_.size());
    clear_undo_tables();
    clear_state_tables();
    clear_document_tables();
}

void BM_undo_step(benchmark::State& state) { replay(state, false); }
void BM_redo_step(benchmark::State& state) { replay(state, true); }

void sizes(benchmark::internal::Benchmark* b) {
    for (std::int64_t objects : {10000, 60000})
        for (std::int64_t step : {1000, 10000}) b->Args({objects, step});
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_undo_step)->Apply(sizes);
BENCHMARK(BM_redo_step)->Apply(sizes);
BENCHMARK_MAIN();
