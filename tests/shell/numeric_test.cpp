// Numeric chores give their exact results at the edges (ties, equal bounds, bit 31, 16-bit
// wrap), the random generator repeats from a seed, and counting ranges yield the loop's
// values, including the one past the end of a stepped range.
#include "shell/util/numeric.h"

#include <climits>
#include <cmath>
#include <limits>
#include <ranges>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace mdr {
namespace {

// ---------------------------------------------------------------- Comparisons

struct compare_case {
    // The bounds may come in reversed order, with low above high.
    int value, low, high;
    int clamped;
    bool between;  // is_between(value, low, high)
};

// With low 10 and high 1 the clamp gives 10 for 5, 0 and 11 alike, while between accepts only the
// 5.
const compare_case compare_cases[] = {
    {5, 1, 10, 5, true},
    {-3, 1, 10, 1, false},
    {12, 1, 10, 10, false},
    {1, 1, 10, 1, true},
    {10, 1, 10, 10, true},
    {5, 10, 1, 10, true},  // reversed bounds: low wins the clamp, between takes either order
    {0, 10, 1, 10, false},
    {11, 10, 1, 10, false},
    {3, 3, 3, 3, true},
    {INT_MIN, INT_MIN, INT_MAX, INT_MIN, true},
};

class NumericCompare : public testing::TestWithParam<compare_case> {};

TEST_P(NumericCompare, ClampAndBetween) {
    const compare_case& c = GetParam();
    EXPECT_EQ(clamp_int(c.value, c.low, c.high), c.clamped);
    EXPECT_EQ(is_between(c.value, c.low, c.high), c.between);
    // Swapping the bounds must not change the answer.
    EXPECT_EQ(is_between(c.value, c.high, c.low), c.between);
}

INSTANTIATE_TEST_SUITE_P(Numeric, NumericCompare, testing::ValuesIn(compare_cases));

TEST(NumericMinMax, PicksEitherOnTies) {
    EXPECT_EQ(max_int(3, 7), 7);
    EXPECT_EQ(max_int(7, 3), 7);
    EXPECT_EQ(min_int(3, 7), 3);
    EXPECT_EQ(min_int(-7, 3), -7);
    EXPECT_EQ(max_int(4, 4), 4);
    EXPECT_EQ(min_int(INT_MIN, INT_MAX), INT_MIN);
    EXPECT_EQ(max_int(INT_MIN, INT_MAX), INT_MAX);
}

TEST(NumericIsEither, MatchesOnlyTheTwo) {
    EXPECT_TRUE(is_either(1, 1, 2));
    EXPECT_TRUE(is_either(2, 1, 2));
    EXPECT_FALSE(is_either(3, 1, 2));
    EXPECT_FALSE(is_either(2, 1, 3));  // not a range test
}

// ---------------------------------------------------------------- Signs

TEST(NumericSignFlags, ZeroCountsAsPositive) {
    // The results are the sign, a flag for zero or more and a flag for negative.
    EXPECT_EQ(sign_flags(5), (sign_flags_result{1, 1, 0}));
    EXPECT_EQ(sign_flags(0), (sign_flags_result{1, 1, 0}));
    EXPECT_EQ(sign_flags(-1), (sign_flags_result{-1, 0, 1}));
    EXPECT_EQ(sign_flags(INT_MIN), (sign_flags_result{-1, 0, 1}));
}

TEST(NumericSignOfReal, ZeroPositiveAndEverythingElse) {
    EXPECT_EQ(sign_of_real(0.0), 0);
    // Negative zero compares equal to zero, so it gets no sign of its own.
    EXPECT_EQ(sign_of_real(-0.0), 0);
    EXPECT_EQ(sign_of_real(2.5), 1);
    // There is no tolerance around zero: the tiniest values still count as positive or negative.
    EXPECT_EQ(sign_of_real(1e-300), 1);
    EXPECT_EQ(sign_of_real(-1e-300), -1);
    // NaN is neither equal to zero nor above it, so it ends in the remaining case, -1.
    EXPECT_EQ(sign_of_real(std::numeric_limits<double>::quiet_NaN()), -1);
}

// ---------------------------------------------------------------- Bits

struct signed16_case {
    // An unsigned 16-bit word held in an int. From 32768 up the value is the word less 65536, so
    // 65535 becomes -1.
    int word;
    int value;
};

const signed16_case signed16_cases[] = {
    {0, 0}, {1000, 1000}, {32767, 32767}, {32768, -32768}, {65535, -1},
};

class NumericToSigned16 : public testing::TestWithParam<signed16_case> {};

TEST_P(NumericToSigned16, WrapsAbove32767) {
    EXPECT_EQ(to_signed16(GetParam().word), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Numeric, NumericToSigned16, testing::ValuesIn(signed16_cases));

TEST(NumericBitIsSet, AnyBitOfTheMask) {
    EXPECT_EQ(bit_is_set(0x2001, 0x2000), 1);
    EXPECT_EQ(bit_is_set(0x2001, 0x4000), 0);
    // One shared bit is enough: 0x2001 and 0x6000 have only 0x2000 in common. An empty mask, as in
    // the next check, shares none.
    EXPECT_EQ(bit_is_set(0x2001, 0x6000), 1);
    EXPECT_EQ(bit_is_set(0x2001, 0), 0);
    // The common bit is the sign bit, which makes the masked value negative, so a test for "above
    // zero" would miss it.
    EXPECT_EQ(bit_is_set(INT_MIN, INT_MIN), 1);
}

struct bit_number_case {
    // Counted from 0 at the lowest bit to 31 at the sign bit; 0x2001 has bits 0 and 13 set.
    int bit_no;
    int word;
    int flag;
};

const bit_number_case bit_number_cases[] = {
    {0, 1, 1},        {0, 2, 0},   {13, 0x2001, 1}, {14, 0x2001, 0},
    {31, INT_MIN, 1}, {30, INT_MIN, 0},
    {32, -1, 0},      {-1, -1, 0},  // no such bit: never set, and no undefined shift
};

class NumericBitNumberIsSet : public testing::TestWithParam<bit_number_case> {};

TEST_P(NumericBitNumberIsSet, TestsOneBit) {
    const bit_number_case& c = GetParam();
    EXPECT_EQ(bit_number_is_set(c.bit_no, c.word), c.flag) << "bit " << c.bit_no;
}

INSTANTIATE_TEST_SUITE_P(Numeric, NumericBitNumberIsSet, testing::ValuesIn(bit_number_cases));

struct set_bits_case {
    int mask;
    // 1 sets the bits of the mask and 0 clears them; bits outside the mask keep their value.
    int on_off;
    int word;
    int result;
};

// Setting 0x8000 in 0x2001 gives 0xA001, and clearing 0x6000 in 0x7001 leaves 0x1001.
const set_bits_case set_bits_cases[] = {
    {0x8000, 1, 0x2001, 0xA001},
    {0x1, 0, 0x2001, 0x2000},
    {0x1, 1, 0x2001, 0x2001},    // already set
    {0x6000, 0, 0x7001, 0x1001}, // several bits at once
    {0x6000, 1, 0x0001, 0x6001},
    {INT_MIN, 1, 0, INT_MIN},    // the sign bit
    {INT_MIN, 0, -1, INT_MAX},
};

class NumericSetBits : public testing::TestWithParam<set_bits_case> {};

TEST_P(NumericSetBits, SetsOrClearsTheMask) {
    const set_bits_case& c = GetParam();
    EXPECT_EQ(set_bits(c.mask, c.on_off, c.word), c.result);
}

INSTANTIATE_TEST_SUITE_P(Numeric, NumericSetBits, testing::ValuesIn(set_bits_cases));

// ---------------------------------------------------------------- Selectors

TEST(NumericSwapIfEqual, SwapsOnlyWhenEqual) {
    // The first two arguments are only compared; the last two come back as a pair, swapped when
    // the comparison holds.
    EXPECT_EQ(swap_if_equal_int(1, 1, 10, 20), std::make_pair(20, 10));
    EXPECT_EQ(swap_if_equal_int(1, 0, 10, 20), std::make_pair(10, 20));
    EXPECT_EQ(swap_if_equal_str(2, 2, "on", "off"), std::make_pair(std::string("off"),
                                                                   std::string("on")));
    EXPECT_EQ(swap_if_equal_str(2, 3, "on", "off"), std::make_pair(std::string("on"),
                                                                   std::string("off")));
    EXPECT_EQ(swap_if_equal_real(0, 0, 0.5, 1.5), std::make_pair(1.5, 0.5));
    EXPECT_EQ(swap_if_equal_real(0, 1, 0.5, 1.5), std::make_pair(0.5, 1.5));
}

// ---------------------------------------------------------------- Random numbers

std::vector<int> draws(int n, int count) {
    std::vector<int> out;
    // Each draw advances the shared generator, so a test that needs a known sequence must seed
    // right before calling this.
    for (int i = 0; i < count; ++i) out.push_back(random_int(n));
    return out;
}

TEST(NumericRandom, SameSeedSameSequence) {
    seed_random(4711);
    const std::vector<int> first = draws(1000, 20);
    // Seeding again restarts the sequence, however many numbers were drawn in between.
    seed_random(4711);
    EXPECT_EQ(draws(1000, 20), first);
    seed_random(4712);
    EXPECT_NE(draws(1000, 20), first);
}

TEST(NumericRandom, StaysInRangeAndCoversIt) {
    seed_random(1);
    // Both 1 and 0 as the limit leave 0 as the only possible result.
    for (int r : draws(1, 1000)) ASSERT_EQ(r, 0);
    for (int r : draws(0, 100)) ASSERT_EQ(r, 0);

    std::set<int> seen;
    // With 6000 draws over six values a missing one is all but impossible, and the fixed seed
    // makes the outcome repeatable.
    for (int r : draws(6, 6000)) {
        ASSERT_TRUE(r >= 0 && r < 6) << r;
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 6u);

    // trunc goes toward zero, so a negative n gives n + 1 .. 0.
    seen.clear();
    for (int r : draws(-3, 3000)) {
        // For -3 the results are -2, -1 and 0, hence the three values counted below.
        ASSERT_TRUE(r > -3 && r <= 0) << r;
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 3u);

    // The limit itself stays excluded even at the largest int.
    for (int r : draws(INT_MAX, 1000)) ASSERT_TRUE(r >= 0 && r < INT_MAX) << r;
}

TEST(NumericRandom, RealsBelowOne) {
    seed_random(99);
    for (int i = 0; i < 10000; ++i) {
        const double r = random_real();
        ASSERT_TRUE(r >= 0.0 && r < 1.0) << r;
    }
}

TEST(NumericClockSeed, FromMinuteSecondAndHundredths) {
    EXPECT_EQ(clock_seed(0, 0, 0), 123);
    // The seed is minute * 60 + second + hundredths + 123, here 188. The hour has no part in it.
    EXPECT_EQ(clock_seed(1, 2, 3), 60 + 2 + 3 + 123);
    EXPECT_EQ(clock_seed(59, 59, 99), 3540 + 59 + 99 + 123);
}

TEST(NumericClockSeed, ClockSeedIsOneOfTheLocalTimeSeeds) {
    seed_random_from_clock();
    // Drawn before the search, which reseeds the same generator.
    const std::vector<int> from_clock = draws(INT_MAX, 4);
    bool found = false;
    // The seed taken from the clock is not returned, so the 3699 possible ones, 123 to 3821, are
    // tried until one gives the same four draws. Using the full int range for the draws makes a
    // chance match unlikely.
    for (int seed = clock_seed(0, 0, 0); seed <= clock_seed(59, 59, 99) && !found; ++seed) {
        seed_random(seed);
        found = draws(INT_MAX, 4) == from_clock;
    }
    EXPECT_TRUE(found);
}

// ---------------------------------------------------------------- Counting ranges

static_assert(std::ranges::forward_range<counting_range>);

std::vector<int> values_of(const counting_range& r) {
    std::vector<int> out;
    for (int i : r) out.push_back(i);
    return out;
}

struct range_case {
    const char* name;
    // A plain function pointer, which the lambdas in the table convert to because they capture
    // nothing; the range is built only when its test runs.
    counting_range (*make)();
    std::vector<int> values;
};

// A range yields its first value even when it starts beyond its end. A stepped one goes on until
// it reaches or passes the end: 0 to 10 by 3 runs to 12, while 0 to 9 by 3 stops exactly on 9.
// Ranges that end at INT_MAX or INT_MIN must stop without stepping past it.
const range_case range_cases[] = {
    {"up", [] { return for_range(1, 4); }, {1, 2, 3, 4}},
    {"up_across_zero", [] { return for_range(-2, 1); }, {-2, -1, 0, 1}},
    {"up_single", [] { return for_range(3, 3); }, {3}},
    {"up_from_above_gives_from", [] { return for_range(5, 3); }, {5}},
    {"up_to_int_max", [] { return for_range(INT_MAX - 2, INT_MAX); },
     {INT_MAX - 2, INT_MAX - 1, INT_MAX}},
    {"down", [] { return for_range_down(5, 3); }, {5, 4, 3}},
    {"down_single", [] { return for_range_down(3, 3); }, {3}},
    {"down_from_below_gives_from", [] { return for_range_down(3, 5); }, {3}},
    {"down_to_int_min", [] { return for_range_down(INT_MIN + 1, INT_MIN); },
     {INT_MIN + 1, INT_MIN}},
    {"step_passes_the_end", [] { return for_range_step(0, 10, 3); }, {0, 3, 6, 9, 12}},
    {"step_lands_on_the_end", [] { return for_range_step(0, 9, 3); }, {0, 3, 6, 9}},
    {"step_of_one", [] { return for_range_step(-1, 1, 1); }, {-1, 0, 1}},
    {"step_from_above_gives_from", [] { return for_range_step(10, 0, 3); }, {10}},
    {"step_from_at_end_gives_from", [] { return for_range_step(10, 10, 3); }, {10}},
    // These would never end; they give their first value only.
    {"step_zero_gives_from", [] { return for_range_step(0, 10, 0); }, {0}},
    {"step_negative_gives_from", [] { return for_range_step(0, 10, -2); }, {0}},
    // The value past the end would not fit an int, so it is not produced.
    {"step_stops_before_int_overflow", [] { return for_range_step(INT_MAX - 5, INT_MAX, 4); },
     {INT_MAX - 5, INT_MAX - 1}},
};

class NumericCountingRange : public testing::TestWithParam<range_case> {};

TEST_P(NumericCountingRange, YieldsTheLoopValues) {
    const range_case& c = GetParam();
    const counting_range r = c.make();
    EXPECT_EQ(values_of(r), c.values);
    // The size is worked out apart from the walk, so the two must be checked against each other.
    EXPECT_EQ(r.size(), static_cast<std::int64_t>(c.values.size()));
}

// GoogleTest puts these names into the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Numeric, NumericCountingRange, testing::ValuesIn(range_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumericCountingRangeLength, FullIntSpanIsCountedNotWalked) {
    // The span holds 2^32 values, more than an int can count, so the size is 64 bits wide.
    EXPECT_EQ(for_range(INT_MIN, INT_MAX).size(), std::int64_t{1} << 32);
    // The values are INT_MIN, -1 and INT_MAX - 1; a further step would overflow, so the count is
    // 3.
    EXPECT_EQ(for_range_step(INT_MIN, INT_MAX, INT_MAX).size(), 3);
}

// Computes a * b / c with the product held wider than 32 bits. 10000 * 10 / 11 is 9090.9 and gives
// 9091; 2000000000 * 2 / 4 fits again after the division. A zero divisor or a result too large for
// an int gives -1.
TEST(MulDiv, RoundsHalvesAwayFromZeroAndRefusesZeroDivisor) {
    struct row {
        int a, b, c, expected;
    };
    const row cases[] = {
        {10, 97, 100, 10},   // 9.7
        {3, 1, 2, 2},        // 1.5 away from zero
        {-3, 1, 2, -2},
        {3, -1, 2, -2},
        {10000, 11, 10, 11000},
        {10000, 10, 11, 9091},
        {9091, 10, 11, 8265},
        {5, 1, 0, -1},
        {2000000000, 2, 1, -1},  // does not fit
        {2000000000, 2, 4, 1000000000},  // the product passes 32 bits
    };
    for (const row& r : cases) EXPECT_EQ(mul_div(r.a, r.b, r.c), r.expected) << r.a << " " << r.b << " " << r.c;
}

TEST(RoundToInt, HalvesAwayFromZeroAndClampsOutOfRange) {
    // Halves move away from zero, not to the nearest even number, which would give 2 here.
    EXPECT_EQ(round_to_int(2.5), 3);
    EXPECT_EQ(round_to_int(-2.5), -3);
    // Casting a double outside the int range is undefined in C++, so such values must be caught
    // before the conversion; the same goes for NaN, which becomes 0.
    EXPECT_EQ(round_to_int(1e300), INT32_MAX);
    EXPECT_EQ(round_to_int(-1e300), INT32_MIN);
    EXPECT_EQ(round_to_int(std::nan("")), 0);
}

}  // namespace
}  // namespace mdr
