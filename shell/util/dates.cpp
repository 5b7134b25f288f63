// Day numbers and locale texts of the current date and time.
#include "platform/clock.h"
#include "shell/util/dates.h"

#include <langinfo.h>
#include <locale.h>
#include <time.h>

namespace mdr {

std::int64_t date_to_day_number(std::int64_t year, std::int64_t month, std::int64_t day) {
    // The year is counted from March, so that the leap day falls at its end.
    std::int64_t m = month <= 2 ? month + 9 : month - 3;
    std::int64_t y = month <= 2 ? year - 1 : year;
    return ((y - 1976) * 1461) / 4 + (153 * m + 2) / 5 + day - 1401;
}

namespace {

std::tm local_now() {
    std::time_t t = std::chrono::system_clock::to_time_t(current_time());
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

// The user's time locale, or the C locale when the environment names none that exists.
struct time_locale {
    locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    time_locale() {
        if (!loc) loc = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    }
    ~time_locale() {
        if (loc) freelocale(loc);
    }
    time_locale(const time_locale&) = delete;
    time_locale& operator=(const time_locale&) = delete;
};

std::string format(const std::string& pattern, const std::tm& tm, locale_t loc) {
    char buf[512];
    std::size_t n = strftime_l(buf, sizeof buf, pattern.c_str(), &tm, loc);
    return std::string(buf, n);
}

// The locale's time pattern without its seconds: %r and %T spelt out, then ":%S" (or
// ".%S") dropped.
std::string time_pattern_without_seconds(locale_t loc) {
    std::string p = nl_langinfo_l(T_FMT, loc);
    for (std::string::size_type at; (at = p.find("%r")) != std::string::npos;) p.replace(at, 2, "%I:%M:%S %p");
    for (std::string::size_type at; (at = p.find("%T")) != std::string::npos;) p.replace(at, 2, "%H:%M:%S");
    std::string::size_type at = p.find("%S");
    if (at != std::string::npos) {
        std::string::size_type from = at > 0 && (p[at - 1] == ':' || p[at - 1] == '.') ? at - 1 : at;
        p.erase(from, at + 2 - from);
    }
    return p;
}

// The C library has no long-date pattern per locale: weekday, day, month and year, named
// in the locale's language.
constexpr const char* long_date_pattern = "%A, %-d %B %Y";

}  // namespace

std::int64_t current_day_number() {
    std::tm tm = local_now();
    return date_to_day_number(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

std::string format_current_date_time(int kind) {
    if (kind < 1 || kind > 5) return {};
    time_locale tl;
    if (!tl.loc) return {};
    std::tm tm = local_now();
    switch (kind) {
        case 1: return format("%x", tm, tl.loc);
        case 2: return format(long_date_pattern, tm, tl.loc);
        case 3: return format(time_pattern_without_seconds(tl.loc), tm, tl.loc);
        case 4: return format("%X", tm, tl.loc);
        default: return format(long_date_pattern, tm, tl.loc) + " " + format("%X", tm, tl.loc);
    }
}

}  // namespace mdr

