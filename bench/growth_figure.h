// A benchmark's figure against its goal: the median of samples taken in the same rounds as
// their yardstick's, printed as a counter and as a label such as "growth=1.98 goal<=2.2".
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace mdr::bench {

// The processor seconds this thread spends in f once, the kernel's work for it included: on a
// machine others load, waiting for a processor is not counted.
template <class F>
double seconds_of(F&& f) {
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    };
    const double start = now();
    f();
    return now() - start;
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Adds "name=value goal<=goal" to the label and the value as a counter.
inline void report_figure(benchmark::State& state, std::string& label, const char* name, double value, double goal,
                          const char* unit = "") {
    char text[96];
    std::snprintf(text, sizeof text, "%s%s=%.3g%s goal<=%g%s", label.empty() ? "" : " ", name, value, unit, goal, unit);
    label += text;
    state.counters[name] = value;
    state.SetLabel(label);
}

}  // namespace mdr::bench
