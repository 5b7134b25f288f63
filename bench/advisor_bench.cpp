// One advisor tick, as the ticker takes it whenever its queue runs empty, on generated
// documents of 1,000 and 60,000 Objects: under a millisecond, and no dearer on the larger.
// Rules come due again and are shown as in a long session, checklist lines read included.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/generate_document.h"
#include "controls/ticker_messages.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "shell/state/state_tables.h"
#include "tools/advisor_engine.h"
#include "tools/advisor_rules.h"

namespace {

using namespace mdr;

void BM_advisor_tick(benchmark::State& state) {
    clear_state_tables();
    clear_document_tables();
    bench::generate_document(static_cast<std::uint32_t>(state.range(0)));
    set_para(para::object_count, static_cast<std::int32_t>(j_.size()));
    set_para(para::link_count, static_cast<std::int32_t>(b_.size()));
    reset_advisor();
    for (auto _ : state) {
        run_advisor_step();
        // The ticker shows and drops each message before the next tick.
        messg_q_.clear();
    }
    state.counters["ticks"] = current_tick();
    reset_advisor();
    clear_document_tables();
}

BENCHMARK(BM_advisor_tick)->Arg(1000)->Arg(60000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
