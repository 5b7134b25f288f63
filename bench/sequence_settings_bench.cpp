// Smart Sequence Settings on bench::generate_document's 60,000-Object document: the sorted
// Starting Object items alone, and the dialog opened with its lists filled and closed again.

#include <benchmark/benchmark.h>

#include "bench/generate_document.h"
#include "document/entities.h"
#include "levels/sequence_settings_dialog.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "tests/support/modal_driver.h"

namespace {

using namespace mdr;

void BM_StartingObjectItems(benchmark::State& state) {
    clear_document_tables();
    bench::generate_document(60000);
    for (auto _ : state) benchmark::DoNotOptimize(starting_object_items());
}

// Opening to the first event the dialog can take, then Cancel.
void BM_OpenSequenceSettings(benchmark::State& state) {
    clear_document_tables();
    bench::generate_document(60000);
    testing_support::modal_driver driver;
    for (auto _ : state) {
        driver.run(sequence_settings_dialog_id, [](window_id dlg) { gui::click_control(dlg, gui::cancel_id); },
                   [] { open_sequence_settings_dialog(no_window); });
    }
    clear_state_tables();
}

BENCHMARK(BM_StartingObjectItems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSequenceSettings)->Unit(benchmark::kMillisecond);

}  // namespace
