// RTF of 10,000 paragraphs a megabyte (mixed styles, colours, fonts, bullets, indents) read
// into the model and written back, at 1 MB and 10 MB: both must cost what the RTF holds. The
// writer's growth from 1 MB to 10 MB is printed against its goal of 12 (linear, with slack for
// the larger text leaving the caches).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/richedit/rtf.h"

#include "growth_figure.h"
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

// 1 MB and 10 MB written in each round; the ratio of the medians.
void BM_write_rtf_growth(benchmark::State& state) {
    const rtf_document small = mdr::bench::mixed_rtf_document(10000);
    const rtf_document large = mdr::bench::mixed_rtf_document(100000);
    std::vector<double> t1, t10;
    for (auto _ : state) {
        t1.push_back(mdr::bench::seconds_of([&] { benchmark::DoNotOptimize(write_rtf(small)); }));
        t10.push_back(mdr::bench::seconds_of([&] { benchmark::DoNotOptimize(write_rtf(large)); }));
    }
    std::string label;
    mdr::bench::report_figure(state, label, "growth", mdr::bench::median(t10) / mdr::bench::median(t1), 12);
}
BENCHMARK(BM_write_rtf_growth)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
