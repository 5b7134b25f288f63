// A benchmark's figure against its goal: the median of samples taken in the same rounds as
// their yardstick's, printed as a counter and as a label such as "growth=1.98 goal<=2.2".
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace mdr::bench {

// Seconds that f takes once.
template <class F>
double seconds_of(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
