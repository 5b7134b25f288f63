// The time now, for every routine that reads the clock. Tests set a clock of their own, so
// that timings and dates come out the same on every run.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace mdr {

using clock_function = std::function<std::chrono::system_clock::time_point()>;

// The time by the clock set, else the system clock.
std::chrono::system_clock::time_point current_time();

// Sets the clock current_time reads; an empty one puts the system clock back.
void set_clock(clock_function clock);

// A monotonic millisecond clock, 64 bits wide so that it never wraps.
std::int64_t steady_milliseconds();

}  // namespace mdr
