// The rich editor on RTF of 10,000 paragraphs a megabyte (mixed styles, colours, fonts,
// bullets, indents): streamed in and out at 1 MB and 10 MB, which must cost what the RTF
// holds (stream-out's growth from 1 MB to 10 MB printed against its goal of 12), and a Change
// All of 10,000 hits in 1 MB done as the commands do it (find from the caret on, select,
// replace). And one unbroken line of 2 MB: streamed in and shown, and a
// keystroke in its middle, each well under a second.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/gui/windows.h"
#include "platform/richedit/rich_editor.h"
#include "platform/richedit/rtf.h"

#include "growth_figure.h"
#include "mixed_rtf.h"

namespace {

using namespace mdr;
using namespace mdr::richedit;

struct scene {
    window_id frame = no_window;
    window_id ed = no_window;
    explicit scene(bool visible = true) {
        gui::window_spec f;
        f.kind = gui::window_kind::frame;
        f.rect = {0, 0, 1000, 800};
        frame = gui::create_window(f);
        rich_details d;
        d.parent = frame;
        d.rect = {10, 10, 610, 510};
        d.visible = visible;
        ed = create_rich_editor(d);
    }
    ~scene() {
        gui::destroy_window(frame);
        gui::process_pending_events();
    }
};

void BM_stream_in(benchmark::State& state) {
    const std::string rtf = write_rtf(bench::mixed_rtf_document(static_cast<int>(state.range(0)) * 10000));
    scene s;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stream_in_rtf(s.ed, rtf));
        // The text replaced goes when the event loop comes back, as it does in the program.
        state.PauseTiming();
        gui::process_pending_events();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
}
BENCHMARK(BM_stream_in)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_stream_out(benchmark::State& state) {
    const std::string rtf = write_rtf(bench::mixed_rtf_document(static_cast<int>(state.range(0)) * 10000));
    scene s;
    stream_in_rtf(s.ed, rtf);
    for (auto _ : state) benchmark::DoNotOptimize(stream_out_rtf(s.ed));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
}
BENCHMARK(BM_stream_out)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Two editors holding 1 MB and 10 MB streamed out in each round; the ratio of the medians.
void BM_stream_out_growth(benchmark::State& state) {
    scene small, large;
    stream_in_rtf(small.ed, write_rtf(bench::mixed_rtf_document(10000)));
    stream_in_rtf(large.ed, write_rtf(bench::mixed_rtf_document(100000)));
    gui::process_pending_events();
    std::vector<double> t1, t10;
    for (auto _ : state) {
        t1.push_back(bench::seconds_of([&] { benchmark::DoNotOptimize(stream_out_rtf(small.ed)); }));
        t10.push_back(bench::seconds_of([&] { benchmark::DoNotOptimize(stream_out_rtf(large.ed)); }));
    }
    std::string label;
    bench::report_figure(state, label, "growth", bench::median(t10) / bench::median(t1), 12);
}
BENCHMARK(BM_stream_out_growth)->Iterations(5)->Unit(benchmark::kMillisecond);

// 10,000 hits of "needle" replaced by "pin" from the start on.
void BM_change_all(benchmark::State& state) {
    const std::string rtf = write_rtf(bench::mixed_rtf_document(static_cast<int>(state.range(1))));
    scene s;
    for (auto _ : state) {
        state.PauseTiming();
        stream_in_rtf(s.ed, rtf);
        rich_line_from_char(s.ed, rich_length(s.ed));
        state.ResumeTiming();
        int hits = 0;
        if (state.range(2)) begin_rich_edits(s.ed);
        for (int at = rich_find(s.ed, "needle", find_flag::down, 0, -1); at >= 0;
             at = rich_find(s.ed, "needle", find_flag::down, rich_selection(s.ed).end, -1)) {
            set_rich_selection(s.ed, at, at + 6);
            replace_rich_selection(s.ed, "pin");
            ++hits;
        }
        if (state.range(2)) end_rich_edits(s.ed);
        if (hits != state.range(1)) state.SkipWithError("not every hit was replaced");
    }
}
// Arguments: shown, hits, as one batch of edits. Without the batch the cost grows with the
// square of the text: the 1,000-hit case shows it at a bearable time.
BENCHMARK(BM_change_all)->Args({1, 10000, 1})->Args({0, 10000, 1})->Args({1, 1000, 0})->Args({1, 1000, 1})->Unit(benchmark::kMillisecond);

void BM_long_line_in_and_shown(benchmark::State& state) {
    const std::string line(2'000'000, 'x');
    scene s;
    for (auto _ : state) {
        stream_in_rtf(s.ed, line);
        gui::process_pending_events();
    }
}
BENCHMARK(BM_long_line_in_and_shown)->Unit(benchmark::kMillisecond);

void BM_long_line_keystroke(benchmark::State& state) {
    scene s;
    stream_in_rtf(s.ed, std::string(2'000'000, 'x'));
    gui::process_pending_events();
    set_rich_selection(s.ed, 1'000'000, 1'000'000);
    for (auto _ : state) {
        replace_rich_selection(s.ed, "y");
        gui::process_pending_events();
        benchmark::DoNotOptimize(rich_line_from_char(s.ed, rich_selection(s.ed).start));
    }
}
BENCHMARK(BM_long_line_keystroke)->Unit(benchmark::kMillisecond);

}  // namespace
