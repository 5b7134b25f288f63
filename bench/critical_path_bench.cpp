// The critical path with its report and chart over a network of N events and 2N activities
// (a chain through every event and as many Links again forward at random), timed at 5,000
// and 10,000 events: the larger must finish under 1 s and cost about twice the smaller.
// Usage: mdr-bench-critical-path [events], which times that one size only.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "compute/critical_path.h"
#include "document/entities.h"
#include "document/records.h"
#include "files/file_state.h"
#include "shell/state/state_tables.h"
#include "shell/state/undo_queue.h"

namespace {

using namespace mdr;

// Both random generators' seeds are fixed, so the same event count gives the same network on each
// call, and repeated runs time equal work.
void make_network(std::uint16_t events) {
    clear_document_tables();
    clear_undo_tables();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> place(-9000, 9000);
    std::uniform_int_distribution<int> duration(1, 20);
    for (std::uint16_t r = 1; r <= events; ++r) {
        object_row o;
        o.ref = r;
        o.id = "E" + std::to_string(r);
        o.level = 1;
        o.x = place(random);
        o.y = place(random);
        j_.push_back(std::move(o));
    }
    // Adds a Link unless that pair is already joined; a refused pair draws no duration, and an
    // accepted one carries it as text in its label.
    const auto add = [&](std::uint16_t from, std::uint16_t to) {
        const std::uint32_t key = link_key(from, to);
        if (b_.find(by_key, key)) return false;
        link_row l;
        l.ref1 = from;
        l.ref2 = to;
        l.label = std::to_string(duration(random));
        b_.push_back(std::move(l));
        return true;
    };
    // The chain puts every event after event 1 and before the last one. Here and below Links run
    // from a lower ref to a higher one, so the network has no cycle.
    for (std::uint16_t r = 1; r < events; ++r) add(r, static_cast<std::uint16_t>(r + 1));
    std::uniform_int_distribution<int> pick(1, events - 1);
    // The table's size is tested, not the number of tries, so repeated pairs don't count: with
    // 5,000 events the chain gives 4,999 Links and 5,001 more are drawn.
    while (b_.size() < 2u * events) {
        const int from = pick(random);
        // The start is at most events - 1, so this range always holds at least one later event.
        std::uniform_int_distribution<int> ahead(from + 1, events);
        add(static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(ahead(random)));
    }
}

// The median of five runs, in milliseconds.
double time_run(std::uint16_t events) {
    std::vector<double> ms;
    for (int k = 0; k < 5; ++k) {
        // Rebuilt before each run and outside the timing, because the computation writes its times
        // into the Objects' contents and the next run must not start from them.
        make_network(events);
        const auto start = std::chrono::steady_clock::now();
        pert_compute(pert_mode::compute);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // Event 1 has no Link leading into it, so its time must be 0. Without this check a
        // computation that did nothing would pass as a very fast one.
        if (get_object_contents(1).value_or("").find("[ES=0") == std::string::npos) {
            std::fprintf(stderr, "the start event has no times\n");
            std::exit(1);
        }
    }
    std::sort(ms.begin(), ms.end());
    return ms[2];
}

}  // namespace

int main(int argc, char** argv) {
    // The process number in the name keeps two benchmarks running at once out of each other's
    // folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("mdr-critical-path-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    clear_file_state();
    // The current document gets a path inside the temporary folder, so whatever is written beside
    // it goes when the folder is removed at the end.
    currentmdr_.push_back({1, (folder / "plan.mdr").string()});
    if (argc > 1) {
        const auto events = static_cast<std::uint16_t>(std::clamp(std::atoi(argv[1]), 2, 20000));
        std::printf("critical path, %u events, %u activities: %.1f ms\n", events, 2u * events, time_run(events));
    } else {
        const double small = time_run(5000);
        const double large = time_run(10000);
        std::printf("critical path with report and chart, 5,000 events, 10,000 activities: %.1f ms\n", small);
        std::printf("critical path with report and chart, 10,000 events, 20,000 activities: %.1f ms (goal: under 1000 ms)\n",
                    large);
        // Doubling both events and activities gives about 2 for linear cost, where quadratic cost
        // would give about 4.
        std::printf("time(2N) / time(N): %.2f (goal: about 2, linear)\n", large / small);
    }
    std::filesystem::remove_all(folder);
    clear_undo_tables();
    clear_document_tables();
    return 0;
}
