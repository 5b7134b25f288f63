// The settable clock and the steady millisecond clock.
#include "platform/clock.h"

#include <utility>

namespace mdr {

namespace {
clock_function set_clock_;
}  // namespace

std::chrono::system_clock::time_point current_time() {
    return set_clock_ ? set_clock_() : std::chrono::system_clock::now();
}

void set_clock(clock_function clock) { set_clock_ = std::move(clock); }

std::int64_t steady_milliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace mdr
