// Save As's XML, text and RTF exports of the generated 60,000-Object document, built and
// written to a file, each against its goal of a second; and their cost per byte written on
// 60,000 Objects against 6,000, which stays near 1 when an export is linear in its output.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "levels/sequencing.h"
#include "shell/util/file_utils.h"
#include "textwin/document_exports.h"
#include "viewport/sequencer_flags.h"

#include "generate_document.h"
#include "growth_figure.h"

namespace {

using namespace mdr;

// The generated document, sequenced by ID so that every Object is an entry.
void make_document(std::uint32_t n) {
    bench::generate_document(n);
    set_show_seqno(1);
    set_para(para::sequence_method, sequence_method::alphabetic);
    compute_sequence(document_sequence_method);
}

const std::string out_file = [] {
    char name[] = "/tmp/mdr-export-bench-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) ::close(fd);
    return std::string(name);
}();

using export_text = std::function<std::string()>;

// One export built and written, answering the bytes written.
std::size_t export_once(const export_text& build) {
    const std::string text = build();
    write_text_file(out_file, text);
    return text.size();
}

void export_case(benchmark::State& state, const export_text& build) {
    make_document(6000);
    std::vector<double> small_t;
    std::size_t small_bytes = 0;
    for (int i = 0; i < 3; ++i) small_t.push_back(bench::seconds_of([&] { small_bytes = export_once(build); }));
    make_document(60000);
    std::vector<double> large_t;
    std::size_t large_bytes = 0;
    for (auto _ : state) large_t.push_back(bench::seconds_of([&] { large_bytes = export_once(build); }));
    std::string label;
    bench::report_figure(state, label, "time", bench::median(large_t), 1.0, "s");
    const double per_byte = (bench::median(large_t) / bench::median(small_t)) /
                            (static_cast<double>(large_bytes) / static_cast<double>(small_bytes));
    bench::report_figure(state, label, "per_byte_growth", per_byte, 1.5);
    state.counters["bytes"] = static_cast<double>(large_bytes);
}

void BM_ExportXml60k(benchmark::State& state) { export_case(state, xml_export_text); }
void BM_ExportText60k(benchmark::State& state) {
    export_case(state, [] { return text_export_text().value_or(std::string()); });
}
void BM_ExportRtf60k(benchmark::State& state) {
    export_case(state, [] { return rtf_export_text().value_or(std::string()); });
}

BENCHMARK(BM_ExportXml60k)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportText60k)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportRtf60k)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(out_file.c_str());
    return 0;
}
