// A switch handed to the running program over its single-instance service and run: a
// conversation as a later start holds it (connect on "System", execute "/zoomin" or
// "/zoomout"), timed until the program's answer, which comes once the command has run and
// the view has been refreshed. The goal is 300 ms.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "frame/single_instance.h"
#include "platform/dde/dde_channel.h"
#include "platform/gui/windows.h"
#include "shell/ui/error_reporter.h"
#include "tests/support/raw_dde_client.h"

namespace {

using namespace mdr;
using fields = std::vector<std::string>;

constexpr double goal_ms = 300.0;

std::optional<fields> exchange(testing_support::raw_dde_client& c, const fields& f) {
    if (!c.send(f)) return std::nullopt;
    for (int i = 0; i < 100000; ++i) {
        gui::process_pending_events();
        if (auto got = c.answer(0)) return got;
    }
    return std::nullopt;
}

void BM_SwitchHandedOver(benchmark::State& state) {
    // The service's folder is the benchmark's own, never a running program's.
    char pattern[] = "/tmp/mdr-bench-runtime-XXXXXX";
    if (!::mkdtemp(pattern)) {
        state.SkipWithError("no runtime folder");
        return;
    }
    ::setenv("XDG_RUNTIME_DIR", pattern, 1);
    const window_id frame = start_program("");
    if (frame == no_window) {
        state.SkipWithError("the program did not start");
        return;
    }
    for (int i = 0; i < 10; ++i) gui::process_pending_events();
    const std::string socket = *dde_service_socket(dde_service_name);
    std::vector<double> times;
    bool in = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        testing_support::raw_dde_client c(socket);
        const bool ok = exchange(c, {"connect", "System"}) == fields{"1"} &&
                        exchange(c, {"execute", in ? "/zoomin" : "/zoomout"}) == fields{"1", ""};
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!ok) {
            state.SkipWithError("the program did not run the switch");
            break;
        }
        in = !in;
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median_ms"] = times[times.size() / 2];
        state.counters["worst_ms"] = times.back();
        state.counters["goal_ms"] = goal_ms;
        state.counters["met"] = times.back() <= goal_ms ? 1 : 0;
    }
    gui::destroy_window(frame);
    for (int i = 0; i < 10; ++i) gui::process_pending_events();
    ::rmdir((std::string(pattern) + "/mindara2003").c_str());
    ::rmdir(pattern);
}
BENCHMARK(BM_SwitchHandedOver)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
