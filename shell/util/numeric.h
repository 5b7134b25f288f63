// Small numeric chores shared by all subsystems: minimum, maximum, clamping, signs, bit
// tests, two-way selectors, the program's random generator and counting ranges.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Comparisons

int max_int(int a, int b);
int min_int(int a, int b);

// max(min(value, high), low): low wins when low > high.
int clamp_int(int value, int low, int high);

// True when x lies between a and b inclusive, a and b in either order.
bool is_between(int x, int a, int b);

bool is_either(int x, int a, int b);

// a × b / c with a 64-bit product, rounded to the nearest integer (halves away from zero);
// -1 when c is 0 or the quotient does not fit an int.
int mul_div(int a, int b, int c);

// v clamped into the int range: sums of coordinates are taken 64 bits wide so that points
// near the int limits cannot overflow, and what is drawn or stored comes back through this.
int saturate_int(std::int64_t v);

// The nearest integer, halves away from zero; values beyond the int range are clamped to it
// and NaN gives 0.
int round_to_int(double x);

// ---------------------------------------------------------------- [SECTION] Signs and bits

struct sign_flags_result {
    int sign = 1;          // 1 or -1; 0 counts as positive
    int not_negative = 1;  // 1 or 0
    int negative = 0;      // 1 or 0

    friend bool operator==(const sign_flags_result&, const sign_flags_result&) = default;
};

sign_flags_result sign_flags(int n);

// 0 for 0.0, 1 above it, -1 otherwise (NaN included).
int sign_of_real(double x);

// A 16-bit word (0..65535) read as signed.
int to_signed16(int word);

// 1 when word AND mask is not 0, else 0.
int bit_is_set(int word, int mask);

// 1 when bit bit_no (0..31) of word is set, else 0; 0 for a bit number outside 0..31.
int bit_number_is_set(int bit_no, int word);

// (word AND NOT mask) OR (mask * on_off): on_off 1 sets the mask bits, 0 clears them.
int set_bits(int mask, int on_off, int word);

// ---------------------------------------------------------------- [SECTION] Two-way selectors

// (y, x) when a = b, else (x, y): turns a flag into one of two values.
std::pair<int, int> swap_if_equal_int(int a, int b, int x, int y);
std::pair<std::string, std::string> swap_if_equal_str(int a, int b, std::string x,
                                                      std::string y);
std::pair<double, double> swap_if_equal_real(int a, int b, double x, double y);

// ---------------------------------------------------------------- [SECTION] Random numbers

// The program's one generator (not thread-safe: the GUI thread owns it).
void seed_random(int seed);

// Seeds with minute * 60 + second + hundredths + 123 of the current local time.
void seed_random_from_clock();

// The seed seed_random_from_clock uses for a given local time.
int clock_seed(int minute, int second, int hundredths);

// A real in [0, 1) from the generator.
double random_real();

// trunc(random_real() * n): 0 .. n - 1 for n > 0, n + 1 .. 0 for n < 0, 0 for n = 0.
int random_int(int n);

// ---------------------------------------------------------------- [SECTION] Counting ranges

// The values of a counting loop, for a range-for; `break` stops taking them. Values that
// would not fit an int are never produced.
class counting_range {
public:
    class iterator {
    public:
        using iterator_concept = std::forward_iterator_tag;
        using iterator_category = std::forward_iterator_tag;
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        using reference = int;
        using pointer = void;

        iterator() = default;
        iterator(std::int64_t value, std::int64_t step, std::int64_t index)
            : value_(value), step_(step), index_(index) {}

        int operator*() const { return static_cast<int>(value_); }
        iterator& operator++() {
            value_ += step_;
            ++index_;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const iterator& a, const iterator& b) {
            return a.index_ == b.index_;
        }

    private:
        std::int64_t value_ = 0;
        std::int64_t step_ = 0;
        std::int64_t index_ = 0;
    };

    counting_range(std::int64_t first, std::int64_t step, std::int64_t count)
        : first_(first), step_(step), count_(count) {}

    iterator begin() const { return {first_, step_, 0}; }
    iterator end() const { return {first_ + step_ * count_, step_, count_}; }
    std::int64_t size() const { return count_; }

private:
    std::int64_t first_;
    std::int64_t step_;
    std::int64_t count_;
};

// from, from + 1, ... to; from alone when from >= to.
counting_range for_range(int from, int to);

// from, from - 1, ... to; from alone when from <= to.
counting_range for_range_down(int from, int to);

// from, from + step, ...: a further value follows while the previous one is below to, so
// the last may pass to ((0, 10, 3) gives 0, 3, 6, 9, 12). A step of 0 or below gives from
// alone, since the loop would never end.
counting_range for_range_step(int from, int to, int step);

}  // namespace mdr
