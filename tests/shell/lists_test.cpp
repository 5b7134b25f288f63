// The list routines: 1-based access that fails outside the list, the documented orders
// (reversed deletion, last-piece-first splitting), accumulators, bounds that start from fixed
// values, and the case-insensitive list-box order.
#include "shell/util/lists.h"

#include <climits>

#include <gtest/gtest.h>

namespace mdr {
namespace {

using ints = std::vector<int>;

// ---------------------------------------------------------------------------------------------
// Access by position

struct nth_case {
    // Position counted from 1, and deliberately allowed to lie outside the list.
    int n;
    ints list;
    // No value means that the access fails.
    std::optional<int> expected;
};

class ListNth : public testing::TestWithParam<nth_case> {};

TEST_P(ListNth, GivesTheNthElementOrFails) {
    const nth_case& c = GetParam();
    EXPECT_EQ(nth_int(c.n, c.list), c.expected);
}

// The elements differ from their positions, so returning the position by mistake is caught. The
// rows cover both ends, one past the end, zero, a negative number, which must not wrap to a large
// index, and the empty list.
const nth_case nth_cases[] = {
    {1, {7, 8, 9}, 7},
    {3, {7, 8, 9}, 9},
    {4, {7, 8, 9}, std::nullopt},
    {0, {7, 8, 9}, std::nullopt},
    {-1, {7, 8, 9}, std::nullopt},
    {1, {}, std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(List, ListNth, testing::ValuesIn(nth_cases));

// A plain TEST can share the name ListNth with the parameterized class, because the instances
// above are registered as List/ListNth and so form a suite of their own.
TEST(ListNth, StringAndWindowListsFollowTheSameRule) {
    const string_list one{"only"};
    EXPECT_EQ(nth_str(1, one), "only");
    EXPECT_EQ(nth_str(0, one), std::nullopt);
    EXPECT_EQ(nth_str(2, one), std::nullopt);
    EXPECT_EQ(nth_win(2, window_list{4, 5}), window_id{5});
    EXPECT_EQ(nth_win(3, window_list{4, 5}), std::nullopt);
}

// This one answers an empty string instead of no value, so a caller cannot tell a position outside
// the list from an item that is empty.
TEST(ListNth, ListboxItemIsEmptyOutsideTheList) {
    const string_list items{"b", "a"};
    EXPECT_EQ(listbox_nth_item(2, items), "a");  // given order, not sorted
    EXPECT_EQ(listbox_nth_item(3, items), "");
    EXPECT_EQ(listbox_nth_item(0, items), "");
}

// The start is the number given to the head: "y" is one step after it, so it is 1 when counting
// from 0 and 2 when counting from 1. Case counts, so "Y" is not found.
TEST(ListIndex, CountsTheHeadAsStart) {
    const string_list two{"x", "y"};
    EXPECT_EQ(index_of_str("y", two, 0), 1);
    EXPECT_EQ(index_of_str("y", two, 1), 2);
    EXPECT_EQ(index_of_int(5, ints{5, 6, 5}, 1), 1);  // the first occurrence
    EXPECT_EQ(index_of_str("Y", two, 0), std::nullopt);
}

// The first matching key decides: 20 stands second and fourth and gives the second value, 2. Key
// 30 is third, but with two values there is nothing at its place, so the lookup fails rather than
// reading past the end.
TEST(ListIndex, ParallelLookupFailsWhenKeyMissingOrValuesShort) {
    const ints keys{10, 20, 30, 20};
    EXPECT_EQ(lookup_parallel(20, keys, ints{1, 2, 3, 4}), 2);
    EXPECT_EQ(lookup_parallel(40, keys, ints{1, 2, 3, 4}), std::nullopt);
    EXPECT_EQ(lookup_parallel(30, keys, ints{1, 2}), std::nullopt);
}

// ---------------------------------------------------------------------------------------------
// Membership

TEST(ListMember, ComparesExactly) {
    // The blank at the end of "beta " is part of the name; nothing is trimmed before comparing.
    const string_list names{"Alpha", "beta "};
    EXPECT_TRUE(is_member_str("Alpha", names));
    EXPECT_FALSE(is_member_str("alpha", names));
    EXPECT_FALSE(is_member_str("beta", names));
    // The flag forms give the same answer as the number 1 or 0.
    EXPECT_EQ(member_flag_str("beta ", names), 1);
    EXPECT_EQ(member_flag_int(3, ints{1, 2}), 0);
    EXPECT_TRUE(is_member_int(-1, ints{0, -1}));
    EXPECT_TRUE(is_member_ref(65535, ref_list{1, 65535}));
    EXPECT_FALSE(is_member_ref(2, ref_list{}));
}

// ---------------------------------------------------------------------------------------------
// Lengths, bounds and sums

TEST(ListLength, AddsTheAccumulator) {
    // The second argument is added to the number of elements, so one string with 10 gives 11 and
    // an empty list gives the argument back.
    EXPECT_EQ(list_length_int(ints{1, 2, 3}, 0), 3);
    EXPECT_EQ(list_length_str(string_list{"a"}, 10), 11);
    EXPECT_EQ(list_length_win(window_list{}, 4), 4);
    EXPECT_EQ(list_length_ref(ref_list{1, 2}, 1), 3);
}

// The start value takes part in the comparison. With start 0 the maximum of -5 and -3 is 0, so a
// caller that expects negative numbers has to start lower, as the first line does with -65000. The
// same holds the other way round for the minimum.
TEST(ListBounds, MaxAndMinIncludeTheStartValue) {
    EXPECT_EQ(list_max_int(ints{-5, -3}, -65000), -3);
    EXPECT_EQ(list_max_int(ints{-5, -3}, 0), 0);
    EXPECT_EQ(list_max_int(ints{}, 42), 42);
    EXPECT_EQ(list_min_int(ints{4, -2, 9}, 0), -2);
    EXPECT_EQ(list_min_int(ints{4, 9}, 0), 0);
}

TEST(ListBounds, RefMaximumIsUnsigned) {
    // As signed 16-bit numbers 65535 would be -1 and lose to 5.
    EXPECT_EQ(list_max_ref(ref_list{5, 65535, 300}, 0), 65535);
}

TEST(ListBounds, StringMinimumComparesUnsignedBytes) {
    // A byte above 0x7F sorts after every ASCII byte, and case is not folded.
    EXPECT_EQ(list_min_str(string_list{"\xE9t\xE9", "zoo"}, "~"), "zoo");
    // "B" is byte 0x42 and "b" is 0x62, so the capital is the smaller one.
    EXPECT_EQ(list_min_str(string_list{"b", "B"}, "c"), "B");
    // Leading zeros make text order agree with number order: the two differ first at the fourth
    // character, where 0 is below 1. The start "32000 " lies above both and is what an empty list
    // gives back.
    EXPECT_EQ(list_min_str(string_list{"00012 5", "00007 12"}, "32000 "), "00007 12");
    EXPECT_EQ(list_min_str(string_list{}, "32000 "), "32000 ");
}

TEST(ListBounds, MinMaxStartsFrom65000AndMinus65000) {
    auto empty = list_min_max_int(ints{});
    // For an empty list the start values come back unchanged, with the minimum above the maximum,
    // so a caller must not take them for a range.
    EXPECT_EQ(empty.min, 65000);
    EXPECT_EQ(empty.max, -65000);
    // The start values are no limits: elements beyond them still win.
    auto wide = list_min_max_int(ints{70000, 3, -70000});
    EXPECT_EQ(wide.min, -70000);
    EXPECT_EQ(wide.max, 70000);
    auto one = list_min_max_int(ints{3});
    EXPECT_EQ(one.min, 3);
    EXPECT_EQ(one.max, 3);
}

TEST(ListSumCount, AddsToTheAccumulatorsWithoutOverflow) {
    // The sum starts at 10 and the count at 1, giving 10+1+2+3 = 16 and 1+3 = 4.
    auto r = list_sum_count(ints{1, 2, 3}, 10, 1);
    EXPECT_EQ(r.sum, 16);
    EXPECT_EQ(r.count, 4);
    auto big = list_sum_count(ints{INT_MAX, INT_MAX}, 0, 0);
    // The cast comes before the multiplication; otherwise the expected value would itself overflow
    // an int.
    EXPECT_EQ(big.sum, 2 * static_cast<std::int64_t>(INT_MAX));
    EXPECT_EQ(big.count, 2);
}

// ---------------------------------------------------------------------------------------------
// Building lists

TEST(ListBuild, AppendAndReverseKeepTheAccumulatorLast) {
    EXPECT_EQ(append_int(ints{1, 2}, ints{3}), (ints{1, 2, 3}));
    EXPECT_EQ(append_str(string_list{}, string_list{"a"}), string_list{"a"});
    EXPECT_EQ(append_char(std::vector<char>{'a'}, std::vector<char>{'b'}),
              (std::vector<char>{'a', 'b'}));
    // Just the first list is turned round; 9, 8 keeps its order at the end. With an empty second
    // list this is a plain reversal.
    EXPECT_EQ(reverse_int(ints{1, 2, 3}, ints{9, 8}), (ints{3, 2, 1, 9, 8}));
    EXPECT_EQ(reverse_str(string_list{"a", "b"}, string_list{}), (string_list{"b", "a"}));
}

// Shared by the replacing and the deleting tests. The two treat acc differently: replacing leaves
// it in front of the result, deleting leaves it at the end.
struct edit_case {
    ints list;
    int n;
    ints acc;
    ints expected;
};

class ListReplaceNth : public testing::TestWithParam<edit_case> {};

TEST_P(ListReplaceNth, ReplacesOnlyAnElementInsideTheList) {
    const edit_case& c = GetParam();
    // The new value is 9 for each row, a number that no input list holds, so its place in the
    // result is plain to see.
    EXPECT_EQ(replace_nth_int(c.list, c.n, 9, c.acc), c.expected);
}

const edit_case replace_cases[] = {
    {{1, 2, 3}, 2, {}, {1, 9, 3}},
    {{1, 2, 3}, 1, {}, {9, 2, 3}},
    {{1, 2, 3}, 3, {}, {1, 2, 9}},
    {{1, 2, 3}, 5, {}, {1, 2, 3}},
    {{1, 2, 3}, 4, {}, {1, 2, 3}},
    {{1, 2, 3}, 0, {}, {1, 2, 3}},
    {{1, 2, 3}, -1, {}, {1, 2, 3}},
    {{}, 1, {}, {}},
    {{1, 2}, 1, {7}, {7, 9, 2}},  // a non-empty accumulator stays in front, untouched
};
INSTANTIATE_TEST_SUITE_P(List, ListReplaceNth, testing::ValuesIn(replace_cases));

TEST(ListReplaceNth, StringVersion) {
    EXPECT_EQ(replace_nth_str(string_list{"a", "b"}, 2, "z", string_list{}),
              (string_list{"a", "z"}));
}

class ListDeleteNth : public testing::TestWithParam<edit_case> {};

// Elements are put in front of the accumulator one after another. For 1, 2, 3 without the second
// and with 8, 9 this gives 1, 8, 9 and then 3, 1, 8, 9.
TEST_P(ListDeleteNth, GivesTheRestReversedThenTheAccumulator) {
    const edit_case& c = GetParam();
    EXPECT_EQ(delete_nth_reversed(c.list, c.n, c.acc), c.expected);
}

// A position outside the list deletes nothing, yet the result is still reversed. A caller that
// needs the original order has to turn it round again in either case.
const edit_case delete_cases[] = {
    {{1, 2, 3, 4}, 2, {}, {4, 3, 1}},
    {{1, 2, 3, 4}, 1, {}, {4, 3, 2}},
    {{1, 2, 3, 4}, 4, {}, {3, 2, 1}},
    {{1, 2, 3, 4}, 5, {}, {4, 3, 2, 1}},
    {{1, 2, 3, 4}, 0, {}, {4, 3, 2, 1}},
    {{1, 2, 3, 4}, -2, {}, {4, 3, 2, 1}},
    {{1, 2, 3}, 2, {8, 9}, {3, 1, 8, 9}},
    {{5}, 1, {}, {}},
};
INSTANTIATE_TEST_SUITE_P(List, ListDeleteNth, testing::ValuesIn(delete_cases));

// ---------------------------------------------------------------------------------------------
// Number lists

TEST(ListNumbers, LevelListRunsFromMinus250To250) {
    auto levels = number_string_list(-250, 250, 1);
    // Both ends are included, hence 250 + 250 + 1 entries, and entry 250 is -250 + 250 = 0. The
    // ASSERT keeps the accesses below inside the list.
    ASSERT_EQ(levels.size(), 501u);
    EXPECT_EQ(levels.front(), "-250");
    EXPECT_EQ(levels[250], "0");
    EXPECT_EQ(levels.back(), "250");
}

struct numbers_case {
    int low, high, step;
    string_list expected;
};

class ListNumbers : public testing::TestWithParam<numbers_case> {};

TEST_P(ListNumbers, StepsFromLowToHigh) {
    const numbers_case& c = GetParam();
    EXPECT_EQ(number_string_list(c.low, c.high, c.step), c.expected);
}

// High is included when a step lands on it, as 30 is, and otherwise the list stops below it: 0 to
// 5 by 2 ends at 4. A High below Low gives an empty list.
const numbers_case numbers_cases[] = {
    {10, 30, 10, {"10", "20", "30"}},
    {5, 5, 1, {"5"}},
    {3, 2, 1, {}},
    // Guards: a step that cannot reach High, or stepping past the largest int, must end.
    {0, 5, 0, {}},
    {0, 5, -1, {}},
    {0, 5, 2, {"0", "2", "4"}},
    {INT_MAX - 1, INT_MAX, 5, {std::to_string(INT_MAX - 1)}},
};
INSTANTIATE_TEST_SUITE_P(List, ListNumbers, testing::ValuesIn(numbers_cases));

// ---------------------------------------------------------------------------------------------
// Splitting

struct split_case {
    std::string text;
    char sep;
    string_list expected;
};

class ListSplitReversed : public testing::TestWithParam<split_case> {};

TEST_P(ListSplitReversed, GivesTheLastPieceFirst) {
    const split_case& c = GetParam();
    EXPECT_EQ(split_string_reversed(c.text, c.sep), c.expected);
}

// There is one piece more than there are separators, so empty text gives one empty piece rather
// than an empty list, and "a," gives an empty piece that comes first because the order is
// reversed.
const split_case split_cases[] = {
    {"", ',', {""}},
    {"a", ',', {"a"}},
    {"a,b,,c", ',', {"c", "", "b", "a"}},
    {"a,", ',', {"", "a"}},
    {"one\r\ntwo\r\n", '\n', {"", "two", "one"}},
    {"x\r\r\ny", '\n', {"y", "x"}},      // every trailing "\r" goes
    {"a\rb\n", '\n', {"", "a\rb"}},      // a "\r" inside a piece stays
    {"b;a", ';', {"a", "b"}},
};
INSTANTIATE_TEST_SUITE_P(List, ListSplitReversed, testing::ValuesIn(split_cases));

// ---------------------------------------------------------------------------------------------
// List-box order

struct sort_case {
    string_list input;
    string_list expected;
};

class ListSortStrings : public testing::TestWithParam<sort_case> {};

// Strings that differ in case alone have equal keys and must stay in input order, which needs a
// stable sort.
TEST_P(ListSortStrings, SortsIgnoringCaseAndKeepsEqualKeysInOrder) {
    const sort_case& c = GetParam();
    EXPECT_EQ(sort_strings(c.input), c.expected);
}

// The row with "_a" fixes the direction of the folding: "_" is 0x5F, between the capitals and the
// small letters, so it comes before "a" when folding to small letters but would come after "A"
// when folding to capitals. The row with 0xE9 needs bytes compared as unsigned, since as a signed
// char it would be negative and sort before "z".
const sort_case sort_cases[] = {
    {{"b", "A", "a", "B"}, {"A", "a", "b", "B"}},
    {{"abc", "ABC", "Abc"}, {"abc", "ABC", "Abc"}},
    {{"9", "10"}, {"10", "9"}},                     // text order, not numeric
    {{"1 ", "1", " 1"}, {" 1", "1", "1 "}},         // blank before digits, prefix first
    {{"b", "_a", "a", "Z"}, {"_a", "a", "b", "Z"}},  // punctuation before letters
    {{"\xE9", "z"}, {"z", "\xE9"}},                 // high bytes after ASCII
    {{}, {}},
};
INSTANTIATE_TEST_SUITE_P(List, ListSortStrings, testing::ValuesIn(sort_cases));

}  // namespace
}  // namespace mdr
