// Day numbers (1 January 1980 is day 1) and the current date or time as text in the
// user's locale. The clock is a hook, so tests can set the time.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace mdr {

// Days from 1 January 1980 (day 1); exact from 1 March 1976 (day -1400) to 28 February 2100
// (day 43889). The date is not checked: 30 February gives the day of 1 March. Computed in
// 64 bits, so no year overflows.
std::int64_t date_to_day_number(std::int64_t year, std::int64_t month, std::int64_t day);

// The day number of today in local time.
std::int64_t current_day_number();

// The current local date or time in the user's locale (LC_TIME): 1 short date, 2 long date,
// 3 time without seconds, 4 time with seconds, 5 long date, a blank and the time with
// seconds; empty for any other kind.
std::string format_current_date_time(int kind);

}  // namespace mdr

