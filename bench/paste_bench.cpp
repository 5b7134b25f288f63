// Speed of pasting copied Objects with the Links between them into a document on the same
// level: 10,000 into 10,000 Objects, and 5,000 into 60,000, as many as a document has room
// for. Every free place is found through a set of taken places, so a paste costs its
// records plus one pass over the document.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/generate_document.h"
#include "document/records.h"
#include "editing/clipboard/clipboard_block.h"
#include "editing/clipboard/private_clipboard.h"
#include "editing/undo/undo.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"

namespace {

using namespace mdr;

// The first `count` Objects of a generated document and the Links among them, as Copy
// gathers them, read back from the block another instance would hand over.
std::vector<document_record> copied_block(std::uint32_t document, std::uint32_t count) {
    clear_undo_tables();
    clear_state_tables();
    clear_document_tables();
    bench::generate_document(document);
    std::uint32_t n = 0;
    for (const object_row& o : j_) {
        if (n++ >= count) break;
        mark_object(o.ref);
    }
    for (const link_row& l : b_)
        if (is_object_marked(l.ref1) && is_object_marked(l.ref2)) mark_link(l.ref1, l.ref2);
    return read_clipboard_block(write_clipboard_block(gather_clipboard_records())).value();
}

void paste(benchmark::State& state) {
    const auto document = static_cast<std::uint32_t>(state.range(0));
    const auto copied = static_cast<std::uint32_t>(state.range(1));
    const std::vector<document_record> records = copied_block(document, copied);
    const std::size_t before = j_.size();
    for (auto _ : state) {
        paste_records(records);
        state.PauseTiming();
        // A refused paste ("room for ... more") would time nothing but the refusal.
        if (j_.size() != before + copied) {
            state.SkipWithError("the paste was refused or incomplete");
            break;
        }
        edit_command(edit_code::undo);
        state.ResumeTiming();
    }
    state.counters["records"] = static_cast<double>(records.size());
}

BENCHMARK(paste)->Args({10000, 10000})->Args({60000, 5000})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
