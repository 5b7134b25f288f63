// RTF of 10,000 paragraphs a megabyte (mixed styles, colours, fonts, bullets, indents) read
// into the model and written back, at 1 MB and 10 MB: both must cost what the RTF holds.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/richedit/rtf.h"

#include "mixed_rtf.h"

namespace {

using namespace mdr::richedit;

void BM_read_rtf(benchmark::State& state) {
    const std::string rtf = write_rtf(mdr::bench::mixed_rtf_document(static_cast<int>(state.range(0)) * 10000));
    for (auto _ : state) benchmark::DoNotOptimize(read_rtf(rtf));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
}
BENCHMARK(BM_read_rtf)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_write_rtf(benchmark::State& state) {
    const rtf_document d = mdr::bench::mixed_rtf_document(static_cast<int>(state.range(0)) * 10000);
    for (auto _ : state) benchmark::DoNotOptimize(write_rtf(d));
}
BENCHMARK(BM_write_rtf)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
