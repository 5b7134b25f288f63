// Speed of one colour command over 1,000 and 10,000 marked Objects, with its Undo, in
// generated documents of 10,000 and 60,000 Objects: the cost must follow the marks, not
// the document.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/generate_document.h"
#include "document/records.h"
#include "editing/attribute_changes.h"
#include "editing/undo/undo.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"

namespace {

using namespace mdr;

void BM_recolour_and_undo(benchmark::State& state) {
    clear_undo_tables();
    clear_state_tables();
    clear_document_tables();
    bench::generate_document(static_cast<std::uint32_t>(state.range(0)));
    std::int64_t n = 0;
    for (const object_row& o : j_) {
        if (n++ >= state.range(1)) break;
        mark_object(o.ref);
    }
    std::int32_t colour = 0;
    for (auto _ : state) {
        colour_marked(colour = (colour + 1) % 32);
        edit_command(edit_code::undo);
    }
    clear_undo_tables();
    clear_state_tables();
    clear_document_tables();
}

BENCHMARK(BM_recolour_and_undo)->Args({10000, 1000})->Args({10000, 10000})->Args({60000, 1000})->Args({60000, 10000})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
