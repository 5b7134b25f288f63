// RTF of 10,000 paragraphs a megabyte (mixed styles, colours, fonts, bullets, indents) read
// into the model and written back, at 1 MB and 10 MB: both must cost what the RTF holds.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/richedit/rtf.h"

namespace {

using namespace mdr::richedit;

// About 100 bytes of RTF a paragraph.
rtf_document mixed_document(int paragraphs) {
    rtf_document d;
    d.fonts = {{"Arial", 0}, {"Times New Roman", 0}, {"Courier New", 0}};
    d.colours = {{true}, {false, 200, 0, 0}, {false, 0, 120, 0}, {false, 0, 0, 200}};
    for (int i = 0; i < paragraphs; ++i) {
        rtf_paragraph p;
        p.alignment = static_cast<rtf_alignment>(i % 3);
        p.left_indent = (i % 4) * 360;
        p.bullet = i % 5 == 0;
        rtf_run a;
        a.text = "Paragraph " + std::to_string(i) + " with caf\xC3\xA9 ";
        rtf_run b;
        b.text = "bold words";
        b.bold = true;
        b.colour = 1 + i % 3;
        rtf_run c;
        c.text = " and italic {braced} text";
        c.italic = true;
        c.font = i % 3;
        c.size = 20 + 2 * (i % 4);
        p.runs = {a, b, c};
        d.paragraphs.push_back(std::move(p));
    }
    return d;
}

void BM_read_rtf(benchmark::State& state) {
    const std::string rtf = write_rtf(mixed_document(static_cast<int>(state.range(0)) * 10000));
    for (auto _ : state) benchmark::DoNotOptimize(read_rtf(rtf));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
}
BENCHMARK(BM_read_rtf)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_write_rtf(benchmark::State& state) {
    const rtf_document d = mixed_document(static_cast<int>(state.range(0)) * 10000);
    for (auto _ : state) benchmark::DoNotOptimize(write_rtf(d));
}
BENCHMARK(BM_write_rtf)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
