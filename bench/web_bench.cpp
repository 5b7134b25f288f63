// The web downloads and the archive list: a 100 MB body over the loopback stored in the
// archive (goal: 100 MB/s or more, in bounded memory: the peak resident size is printed),
// and the Open from Web list of an archive of 10,000 files (goal: under 0.5 s).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>

#include "platform/http/http_client.h"
#include "shell/settings/settings.h"
#include "tests/support/canned_http_server.h"
#include "tests/support/temp_folder.h"
#include "web/web_archive.h"

namespace {

using namespace mdr;
constexpr std::int64_t body_bytes = 100 * 1000 * 1000;

// The peak is a high-water mark that never falls; Linux counts it in kilobytes.
long peak_kb() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void BM_StoreDownload(benchmark::State& state) {
    testing_support::temp_folder folder("webbench");
    // The server is given the body's size, not its bytes, so the test need not build 100 MB
    // itself, which would raise the measured peak.
    testing_support::canned_http_server server([](const std::string&) {
        return testing_support::canned_answer{"HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body_bytes) + "\r\n\r\n",
                                              body_bytes};
    });
    // Taken once the server is up, so its set-up is not counted as growth.
    const long before = peak_kb();
    for (auto _ : state) {
        http::request r;
        r.uri = "/big.mdr";
        http::send({"127.0.0.1", server.port(), folder.path(), 0, {}}, r);
        // The answer is polled between rounds of Qt events on this thread, so all the waiting is
        // timed.
        std::optional<http::answer> a;
        while (!(a = http::take_answer())) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        // A body of the wrong length fails the run too; otherwise a cut-off download would pass
        // for a fast one.
        if (a->error != 0 || !a->reply || a->reply->body_size != body_bytes) {
            state.SkipWithError("the download failed");
            return;
        }
        a->reply->body.keep_as(folder.file("host big.mdr"));
    }
    state.SetBytesProcessed(state.iterations() * body_bytes);
    state.counters["peak_rss_growth_MB"] = double(peak_kb() - before) / 1024.0;
}
BENCHMARK(BM_StoreDownload)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListArchive(benchmark::State& state) {
    testing_support::temp_folder folder("webbench");
    regi_set_str("URLlog", folder.path());
    // Each stream is a temporary, closed at the end of its statement, so 10,000 files never stand
    // open together.
    for (int i = 0; i < 10000; ++i) std::ofstream(folder.file("host docs page" + std::to_string(i) + ".mdr")) << i;
    for (auto _ : state) {
        // Set to zero in each round, so a count left from the round before cannot satisfy the
        // check.
        int matched = 0;
        benchmark::DoNotOptimize(list_archive_entries(true, matched));
        if (matched != 10000) state.SkipWithError("not every file was listed");
    }
}
BENCHMARK(BM_ListArchive)->Unit(benchmark::kMillisecond);

}  // namespace

// A main of its own is needed because the Qt application must exist before a benchmark processes
// events.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
