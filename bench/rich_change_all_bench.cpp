// Change All in a rich-text editor holding 1 MB of text with 10,000 hits, each replaced by a
// longer text: every search starts after the last insertion, so the cost follows the text
// and the hits, not their product.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/gui/windows.h"
#include "platform/richedit/rich_editor.h"
#include "textwin/rich_dialogs.h"

namespace {

using namespace mdr;

// 10,000 lines of about 110 characters (1 MB); each holds "needle" once.
std::string make_text() {
    std::string text;
    text.reserve(1 << 20);
    for (int i = 0; i < 10000; ++i) {
        text += "Line " + std::to_string(i) + " holds a needle among words that fill the rest of it to a hundred ";
        text += "characters, with a few words more.\n";
    }
    return text;
}

void BM_ChangeAll(benchmark::State& state) {
    const std::string text = make_text();
    richedit::rich_details d;
    d.rect = {0, 0, 800, 600};
    const window_id ed = richedit::create_rich_editor(d);
    int replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        richedit::stream_in_rtf(ed, text);
        state.ResumeTiming();
        replaced = change_all_in_rich_window(ed, "needle", "pin and needle", 0, 0);
    }
    state.counters["replaced"] = replaced;
    gui::destroy_window(ed);
    gui::process_pending_events();
}
BENCHMARK(BM_ChangeAll)->Unit(benchmark::kMillisecond);

}  // namespace
