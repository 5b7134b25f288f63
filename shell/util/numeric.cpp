// Small numeric chores: comparisons, signs and bits, selectors, the random generator and
// counting ranges.
#include "shell/util/numeric.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <random>

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Comparisons

int max_int(int a, int b) { return a >= b ? a : b; }

int min_int(int a, int b) { return a <= b ? a : b; }

int clamp_int(int value, int low, int high) { return max_int(min_int(value, high), low); }

int mul_div(int a, int b, int c) {
    if (c == 0) return -1;
    std::int64_t num = static_cast<std::int64_t>(a) * b;
    std::int64_t den = c;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // Rounded half away from zero on the exact quotient.
    std::int64_t q = (num >= 0 ? num + den / 2 : num - den / 2) / den;
    if (q > INT32_MAX || q < INT32_MIN) return -1;
    return static_cast<int>(q);
}

int saturate_int(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

int round_to_int(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return INT32_MAX;
    if (x <= -2147483648.0) return INT32_MIN;
    return static_cast<int>(std::lround(x));
}

bool is_between(int x, int a, int b) { return min_int(a, b) <= x && x <= max_int(a, b); }

bool is_either(int x, int a, int b) { return x == a || x == b; }

// ---------------------------------------------------------------- [SECTION] Signs and bits

sign_flags_result sign_flags(int n) {
    if (n >= 0) return {1, 1, 0};
    return {-1, 0, 1};
}

int sign_of_real(double x) {
    if (x == 0.0) return 0;
    if (x > 0.0) return 1;
    return -1;
}

int to_signed16(int word) { return word <= 32767 ? word : word - 65536; }

int bit_is_set(int word, int mask) { return (word & mask) != 0 ? 1 : 0; }

int bit_number_is_set(int bit_no, int word) {
    // Shifting by 32 or more (or a negative count) is undefined; such bits are never set.
    if (bit_no < 0 || bit_no > 31) return 0;
    return (static_cast<std::uint32_t>(word) >> bit_no) & 1u;
}

int set_bits(int mask, int on_off, int word) {
    // Unsigned so that an on_off other than 0 or 1 wraps instead of overflowing.
    const std::uint32_t m = static_cast<std::uint32_t>(mask);
    const std::uint32_t w = static_cast<std::uint32_t>(word);
    return static_cast<int>((w & ~m) | (m * static_cast<std::uint32_t>(on_off)));
}

// ---------------------------------------------------------------- [SECTION] Two-way selectors

std::pair<int, int> swap_if_equal_int(int a, int b, int x, int y) {
    if (a == b) return {y, x};
    return {x, y};
}

std::pair<std::string, std::string> swap_if_equal_str(int a, int b, std::string x,
                                                      std::string y) {
    if (a == b) return {std::move(y), std::move(x)};
    return {std::move(x), std::move(y)};
}

std::pair<double, double> swap_if_equal_real(int a, int b, double x, double y) {
    if (a == b) return {y, x};
    return {x, y};
}

// ---------------------------------------------------------------- [SECTION] Random numbers

namespace {
std::mt19937& generator() {
    static std::mt19937 g;
    return g;
}
}  // namespace

void seed_random(int seed) { generator().seed(static_cast<std::uint32_t>(seed)); }

int clock_seed(int minute, int second, int hundredths) {
    return minute * 60 + second + hundredths + 123;
}

void seed_random_from_clock() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    seed_random(clock_seed(local.tm_min, local.tm_sec, static_cast<int>(ms / 10)));
}

double random_real() {
    // 53 random bits over 2^53: strictly below 1, which std::generate_canonical does not
    // promise on every library.
    const std::uint64_t high = generator()() >> 5;
    const std::uint64_t low = generator()() >> 6;
    return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
}

int random_int(int n) {
    const int r = static_cast<int>(std::trunc(random_real() * n));
    // The product rounds up to n itself for a few n near the int limits; keep r inside.
    if (n > 0) return min_int(r, n - 1);
    if (n < 0) return max_int(r, n + 1);
    return 0;
}

// ---------------------------------------------------------------- [SECTION] Counting ranges

counting_range for_range(int from, int to) {
    const std::int64_t count = from >= to ? 1 : std::int64_t{to} - from + 1;
    return {from, 1, count};
}

counting_range for_range_down(int from, int to) {
    const std::int64_t count = from <= to ? 1 : std::int64_t{from} - to + 1;
    return {from, -1, count};
}

counting_range for_range_step(int from, int to, int step) {
    if (from >= to || step <= 0) return {from, step, 1};
    const std::int64_t span = std::int64_t{to} - from;
    std::int64_t count = (span + step - 1) / step + 1;
    // The last value may pass `to`; stop before one that would not fit an int.
    const std::int64_t fitting = (std::int64_t{std::numeric_limits<int>::max()} - from) / step + 1;
    count = std::min(count, fitting);
    return {from, step, count};
}

}  // namespace mdr
