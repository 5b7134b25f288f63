// Day numbers count from 1 January 1980 as day 1 without gaps or overlaps over the range
// they are exact for, and the current date and time come from the settable clock.
#include "platform/clock.h"
#include "shell/util/dates.h"
#include "support/reset_hooks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace mdr {
namespace {

using namespace std::chrono;

// Day numbers are checked against fixed dates, against the std::chrono calendar day by day, and at
// years large enough to overflow 32 bits. The tests of the current date and time pin the clock,
// the time zone and the locale first, since the answers depend on all three. Their fixture saves
// the environment before changing it and puts it back afterwards.
TEST(DayNumbers, KnownDays) {
    struct day_case {
        int year, month, day;
        std::int64_t number;
    };
    const day_case cases[] = {
        {1980, 1, 1, 1},     {1979, 12, 31, 0},  {1980, 3, 1, 61},    {2000, 1, 1, 7306},
        {1976, 3, 1, -1400}, {2100, 2, 28, 43889}, {2000, 2, 29, 7365}, {2000, 3, 1, 7366},
        {1980, 2, 30, 61},  // not checked: the day after 29 February
    };
    for (const day_case& c : cases)
        EXPECT_EQ(date_to_day_number(c.year, c.month, c.day), c.number) << c.year << "-" << c.month << "-" << c.day;
}

TEST(DayNumbers, AgreeWithTheCalendarOverTheirWholeRange) {
    const sys_days first = year{1976} / March / 1;
    // 2100 is not a leap year in the Gregorian calendar, so a rule of one leap day every four
    // years would go wrong from the next day on.
    const sys_days last = year{2100} / February / 28;
    const sys_days day_one = year{1980} / January / 1;
    for (sys_days d = first; d <= last; d += days{1}) {
        year_month_day ymd{d};
        // The difference is 0 on 1 January 1980, which is day 1.
        std::int64_t expected = (d - day_one).count() + 1;
        // An assertion stops at the first wrong day instead of reporting every later one too.
        ASSERT_EQ(date_to_day_number(int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day())), expected)
            << int(ymd.year()) << "-" << unsigned(ymd.month()) << "-" << unsigned(ymd.day());
    }
}

TEST(DayNumbers, HugeYearsDoNotOverflow) {
    // Two thousand million years are about 7.3e11 days, which needs 64 bits in the intermediate
    // steps as well as in the result.
    EXPECT_GT(date_to_day_number(2'000'000'000, 12, 31), std::int64_t{700'000'000'000});
    EXPECT_LT(date_to_day_number(-2'000'000'000, 1, 1), std::int64_t{-700'000'000'000});
}

// The C locale in UTC, with the clock at Tuesday 5 March 2024, 14:03:04.
class CurrentDateTime : public testing::Test {
protected:
    void SetUp() override {
        save("TZ", tz);
        save("LC_ALL", lc_all);
        setenv("TZ", "UTC", 1);
        setenv("LC_ALL", "C", 1);
        // The C library takes up a changed TZ once tzset has run.
        tzset();
        set_clock([] { return sys_days{year{2024} / March / 5} + hours{14} + minutes{3} + seconds{4}; });
    }
    void TearDown() override {
        restore("TZ", tz);
        restore("LC_ALL", lc_all);
        tzset();
        testing_support::reset_all_hooks();
    }
    // The text is copied because a later setenv may invalidate the pointer from getenv. A variable
    // that was not set leaves the optional empty, and restore then removes it rather than setting
    // it to an empty text.
    static void save(const char* name, std::optional<std::string>& to) {
        if (const char* v = std::getenv(name)) to = v;
    }
    static void restore(const char* name, const std::optional<std::string>& from) {
        if (from)
            setenv(name, from->c_str(), 1);
        else
            unsetenv(name);
    }
    std::optional<std::string> tz, lc_all;
};

TEST_F(CurrentDateTime, TextsByKind) {
    struct kind_case {
        int kind;
        const char* text;
    };
    // Kind 5 is kind 2 and kind 4 joined by a space, and kinds outside 1 to 5 give an empty text.
    const kind_case cases[] = {
        {1, "03/05/24"}, {2, "Tuesday, 5 March 2024"}, {3, "14:03"}, {4, "14:03:04"},
        {5, "Tuesday, 5 March 2024 14:03:04"}, {0, ""}, {6, ""}, {-1, ""},
    };
    for (const kind_case& c : cases) EXPECT_EQ(format_current_date_time(c.kind), c.text) << c.kind;
}

TEST_F(CurrentDateTime, TodayInLocalTime) {
    EXPECT_EQ(current_day_number(), date_to_day_number(2024, 3, 5));
    // 14:03 UTC plus twelve hours is 02:03 on the next day.
    setenv("TZ", "UTC-12", 1);  // POSIX sign: twelve hours east, already 6 March
    tzset();
    EXPECT_EQ(current_day_number(), date_to_day_number(2024, 3, 6));
}

}  // namespace
}  // namespace mdr
