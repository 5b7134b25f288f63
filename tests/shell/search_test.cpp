// Search expressions: one operator, found by the fixed and/or/not priority rather than by
// position, matched case-sensitively, with an empty operand dropping out of the test.
#include "shell/util/search.h"

#include <gtest/gtest.h>

namespace mdr {
namespace {

// The op numbers in the rows stand for the operators: 0 for none, 1 for and, 2 for or, 3 for not.
// The inner braces fill op, left and right in that order.
struct parse_case {
    std::string expr;
    search_expression expected;
};

class SearchParse : public testing::TestWithParam<parse_case> {};

TEST_P(SearchParse, SplitsAtOneOperator) {
    const parse_case& c = GetParam();
    // The three parts are compared one by one, so a failure names the part that differs and the
    // type needs no equality operator.
    search_expression got = parse_search_expression(c.expr);
    EXPECT_EQ(got.op, c.expected.op);
    EXPECT_EQ(got.left, c.expected.left);
    EXPECT_EQ(got.right, c.expected.right);
}

// An operator counts only in lower case with a blank on both sides, so "cat AND dog" and "candy
// andes" stay plain text. One blank on each side goes with it: "cat  and dog" leaves "cat " on the
// left. A repeated operator splits at its first place.
const parse_case parse_cases[] = {
    {"", {0, "", ""}},
    {"cat", {0, "cat", ""}},
    {"cat and dog", {1, "cat", "dog"}},
    {"cat or dog", {2, "cat", "dog"}},
    {"cat not dog", {3, "cat", "dog"}},
    {"cat AND dog", {0, "cat AND dog", ""}},
    {"candy andes", {0, "candy andes", ""}},
    {"cat  and dog", {1, "cat ", "dog"}},
    {"a or b and c", {1, "a or b", "c"}},  // "and" wins wherever it stands
    {"x not y or z", {2, "x not y", "z"}},
    {"a and b and c", {1, "a", "b and c"}},
    {"cat and ", {1, "cat", ""}},
    {" or dog", {2, "", "dog"}},
};
INSTANTIATE_TEST_SUITE_P(Search, SearchParse, testing::ValuesIn(parse_cases));

// The expression is built by hand here, so matching is tested apart from the parser and can be
// given op values the parser rows never produce.
struct match_case {
    search_expression expr;
    std::string text;
    bool expected;
};

class SearchMatch : public testing::TestWithParam<match_case> {};

TEST_P(SearchMatch, TestsSubstrings) {
    const match_case& c = GetParam();
    EXPECT_EQ(is_search_match(c.expr, c.text), c.expected);
}

// Op 3 needs left present as well as right absent, so "dog" alone fails for "cat not dog". The
// unknown ops 4 and -1 match nothing, even where the text holds both operands.
const match_case match_cases[] = {
    {{0, "cat", ""}, "a cat sat", true},
    {{0, "cat", ""}, "a Cat sat", false},
    {{0, "", ""}, "anything", true},
    {{0, "", ""}, "", true},
    {{1, "cat", "dog"}, "cat and dog", true},
    {{1, "cat", "dog"}, "cat", false},
    {{1, "cat", "dog"}, "dog", false},
    {{2, "cat", "dog"}, "dog", true},
    {{2, "cat", "dog"}, "cat", true},
    {{2, "cat", "dog"}, "bird", false},
    {{3, "cat", "dog"}, "a cat", true},
    {{3, "cat", "dog"}, "cat and dog", false},
    {{3, "cat", "dog"}, "dog", false},
    {{4, "cat", "dog"}, "cat dog", false},
    {{-1, "", ""}, "cat", false},
};
INSTANTIATE_TEST_SUITE_P(Search, SearchMatch, testing::ValuesIn(match_cases));

// An expression being typed ("cat or ", " not dog") tests only the operand it has.
const match_case empty_operand_cases[] = {
    {{1, "cat", ""}, "cat", true},
    {{1, "cat", ""}, "dog", false},
    {{2, "cat", ""}, "cat", true},
    {{2, "cat", ""}, "dog", false},
    {{2, "", "dog"}, "dog", true},
    {{2, "", "dog"}, "cat", false},
    {{3, "cat", ""}, "cat", true},
    {{3, "", "dog"}, "cat", true},
    {{3, "", "dog"}, "dog", false},
    {{1, "", ""}, "cat", true},
    {{2, "", ""}, "cat", true},
    {{3, "", ""}, "cat", true},
};
// The same test body runs again over these rows. The prefix must differ from "Search", which
// already names an instantiation of this suite.
INSTANTIATE_TEST_SUITE_P(SearchEmptyOperand, SearchMatch, testing::ValuesIn(empty_operand_cases));

TEST(SearchMatch, ParsedExpressionFindsRowsWithoutTheExcludedWord) {
    const search_expression expr = parse_search_expression("cat not dog");
    EXPECT_TRUE(is_search_match(expr, "my cat"));
    EXPECT_FALSE(is_search_match(expr, "my cat and dog"));
    // Left is taken literally, blanks and the word "or" included.
    const search_expression literal = parse_search_expression("a or b and c");
    EXPECT_TRUE(is_search_match(literal, "a or b and c"));
    // "and" splits first, so left is "a or b". If left were parsed again as an or, "a c" would
    // match through "a" and "c".
    EXPECT_FALSE(is_search_match(literal, "a c"));
}

}  // namespace
}  // namespace mdr
