// The plain text of 1,000 Objects whose Contents are 1 KB of rich text each, read straight
// from the Contents as the text services and the HTML export ask for it: no window is made.
#include <benchmark/benchmark.h>

#include <string>

#include "document/action_table.h"
#include "document/records.h"
#include "document/rich_text.h"
#include "textwin/rich_transfer.h"

namespace {

using namespace mdr;

// About 1 KB: a dozen lines, some of them bold in the RTF the rich-text windows write.
std::string object_rtf(int n) {
    std::string body;
    for (int i = 0; i < 12; ++i)
        body += (i % 3 == 0 ? "{\\b Line " : "Line ") + std::to_string(i) + " of Object " + std::to_string(n) +
                " with words enough for a line" + (i % 3 == 0 ? "}" : "") + "\\par\r\n";
    return rtf_template(body);
}

void BM_get_rich_object_text(benchmark::State& state) {
    j_.clear();
    const int count = static_cast<int>(state.range(0));
    for (int n = 1; n <= count; ++n) {
        object_row o;
        o.ref = static_cast<std::uint16_t>(n);
        o.id = "O" + std::to_string(n);
        o.action = action_code::open_rich_text;
        o.contents = object_rtf(n);
        j_.push_back(o);
    }
    for (auto _ : state)
        for (int n = 1; n <= count; ++n) benchmark::DoNotOptimize(get_rich_object_text(static_cast<std::uint16_t>(n)));
    j_.clear();
}
BENCHMARK(BM_get_rich_object_text)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
