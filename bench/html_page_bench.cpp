// Save As HTML's page for 10,000 sequenced hypertext Objects of 1 KB each (markup signs,
// quotes, line ends and a web link in every text), built and written to a file against its
// goal of half a second.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "document/action_codes.h"
#include "document/records.h"
#include "document/sequence_table.h"
#include "shell/util/file_utils.h"
#include "web/html_page.h"

#include "growth_figure.h"

namespace {

using namespace mdr;

// Must stay below 65535: the loop in make_document counts with a 16-bit ref, which would wrap to 0
// and never pass that limit.
constexpr std::uint16_t objects = 10000;

// Runs before main, which removes the file at its end; mkstemp writes the unique name over the
// X's, so the name sits in a writable array.
const std::string out_file = [] {
    char name[] = "/tmp/mdr-html-bench-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) ::close(fd);
    return std::string(name);
}();

// About 1 KB of text with what the page must escape and convert.
std::string object_text(std::uint16_t ref) {
    std::string text = "Idea " + std::to_string(ref) + " <draft> & \"notes\" it's ";
    // The literal is split after \x0e because a hex escape takes every hex digit that follows, and
    // would swallow the 49.
    text += "\x0bsee\x0e" "49https://example.org/" + std::to_string(ref) + "\x0f\n\n";
    while (text.size() < 1024) text += "A line of plain words about the plan, with a comma.\n";
    // The loop can overshoot by up to 51 bytes, so the last line is cut to make every text exactly
    // 1024.
    text.resize(1024);
    return text;
}

void make_document() {
    clear_document_tables();
    obj_seq_.clear();
    for (std::uint16_t ref = 1; ref <= objects; ++ref) {
        object_row o;
        o.ref = ref;
        o.id = "Object <" + std::to_string(ref) + ">";
        // A grid 100 columns wide: ref 1234 lands at x = 34 * 100 - 5000 = -1600, y = 12 * 100 -
        // 5000 = -3800.
        o.x = (ref % 100) * 100 - 5000;
        o.y = (ref / 100) * 100 - 5000;
        o.shape = 161;
        o.size = 15;
        o.action = action_code::open_hypertext;
        o.contents = object_text(ref);
        j_.push_back(o);
        // Pushing at the front leaves the highest ref first. The row was copied into j_, not
        // moved, so o.id is still whole here.
        obj_seq_.push_front({ref, ref, 0, make_seq_token(ref), o.id});
    }
}

void BM_HtmlPage10k(benchmark::State& state) {
    make_document();
    html_page_request request;
    request.page_path = out_file + ".htm";
    request.picture_name = "page.jpg";
    request.area_rect = [](std::uint16_t ref) {
        const int x = (ref % 100) * 12, y = (ref / 100) * 12;
        return std::optional<rect>(rect{x, y, x + 10, y + 10});
    };
    request.text_window_size = [](std::uint16_t) { return std::pair<int, int>{400, 300}; };
    std::vector<double> t;
    std::size_t bytes = 0;
    for (auto _ : state)
        t.push_back(bench::seconds_of([&] {
            const std::string page = build_html_page(request);
            write_text_file(out_file, page);
            bytes = page.size();
        }));
    std::string label;
    bench::report_figure(state, label, "time", bench::median(t), 0.5, "s");
    state.counters["bytes"] = static_cast<double>(bytes);
}

// Five rounds give five samples, so the reported median is the third smallest.
BENCHMARK(BM_HtmlPage10k)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(out_file.c_str());
    return 0;
}
