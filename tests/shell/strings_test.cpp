// The text routines: padding and cutting by width, tokens, 1-based substring positions,
// repeated trimming and replacement that always end, number reading, and the Object list item
// texts with their fixed 20-character ID column.
#include "shell/util/strings.h"

#include <gtest/gtest.h>

namespace mdr {
namespace {

// ---------------------------------------------------------------------------------------------
// Widths

struct width_case {
    int width;
    std::string text;
    std::string expected;
};

class StringRightAlign : public testing::TestWithParam<width_case> {};

TEST_P(StringRightAlign, PadsOrKeepsTheLastCharacters) {
    const width_case& c = GetParam();
    EXPECT_EQ(right_align(c.width, c.text), c.expected);
}

// Short text is padded on the left; long text loses its front, so width 2 turns "abcd" into "cd".
// A zero or negative width gives an empty text.
const width_case right_align_cases[] = {
    {5, "ab", "   ab"},
    {2, "abcd", "cd"},
    {3, "abc", "abc"},
    {3, "", "   "},
    {0, "abc", ""},
    {-1, "abc", ""},
};
INSTANTIATE_TEST_SUITE_P(String, StringRightAlign, testing::ValuesIn(right_align_cases));

TEST(StringZeroPadded, KeepsTheLastWidthCharacters) {
    EXPECT_EQ(int_to_zero_padded(2, 7), "07");
    EXPECT_EQ(int_to_zero_padded(4, 2026), "2026");
    // Digits that don't fit are dropped from the front without any sign of it, so a caller that
    // needs the whole number must ask for enough width.
    EXPECT_EQ(int_to_zero_padded(2, 2026), "26");
    EXPECT_EQ(int_to_zero_padded(10, 5), "0000000005");
    EXPECT_EQ(int_to_zero_padded(3, 0), "000");
}

struct split_at_case {
    int n;
    std::string text;
    std::string front;
    std::string rest;
};

class StringSplitAt : public testing::TestWithParam<split_at_case> {};

TEST_P(StringSplitAt, CutsAfterNCharacters) {
    const split_at_case& c = GetParam();
    split_text got = split_string_at(c.n, c.text);
    EXPECT_EQ(got.front, c.front);
    EXPECT_EQ(got.rest, c.rest);
}

// An n beyond the end puts the whole text in front, and so does a negative n, while 0 puts it all
// in rest. In every row front and rest joined give the text again.
const split_at_case split_at_cases[] = {
    {2, "abc", "ab", "c"},
    {0, "abc", "", "abc"},
    {3, "abc", "abc", ""},
    {10, "abc", "abc", ""},
    {-1, "abc", "abc", ""},
    {1, "", "", ""},
};
INSTANTIATE_TEST_SUITE_P(String, StringSplitAt, testing::ValuesIn(split_at_cases));

TEST(StringConcat3, JoinsInOrder) {
    EXPECT_EQ(concat3("a", "", "bc"), "abc");
    // The explicit lengths are needed because a plain literal would end at its zero byte. The
    // joined text must keep that byte: x, zero, y, - and z make 5.
    EXPECT_EQ(concat3(std::string("x\0y", 3), "-", "z"), std::string("x\0y-z", 5));
}

// ---------------------------------------------------------------------------------------------
// Tokens

struct token_case {
    std::string text;
    std::string expected;
};

class StringFirstToken : public testing::TestWithParam<token_case> {};

TEST_P(StringFirstToken, SkipsSeparatorsAndReadsOneToken) {
    const token_case& c = GetParam();
    EXPECT_EQ(get_first_token(c.text), c.expected);
}

// A name starts with a letter or underscore, and a number ends where it stops being one: "42abc"
// gives "42". A dot or a 0x prefix belongs to the number only if a digit follows, so "1.x" gives
// "1" and "0xg" gives "0". Any other character is a token by itself, so "<=" gives "<". Text with
// nothing but separators gives an empty token.
const token_case token_cases[] = {
    {"  hello world", "hello"},
    {"\t\r\n\v\f\x1a x1_y+2", "x1_y"},
    {"_tmp9.z", "_tmp9"},
    {"42abc", "42"},
    {"3.14)", "3.14"},
    {"1e-3 s", "1e-3"},
    {"2.5E4", "2.5E4"},
    {"1e+3", "1"},  // only "-" may follow the e
    {"1.", "1"},
    {"1.x", "1"},
    {"0x1Fz", "0x1F"},
    {"0o17", "0o17"},
    {"0xg", "0"},
    {"<=", "<"},
    {"-5", "-"},
    {"caf\xC3\xA9 noir", "caf\xC3\xA9"},  // a UTF-8 letter does not end the name
    {"", ""},
    {" \t\n", ""},
};
INSTANTIATE_TEST_SUITE_P(String, StringFirstToken, testing::ValuesIn(token_cases));

// ---------------------------------------------------------------------------------------------
// Search, trim and replace

struct find_case {
    std::string text;
    std::string sub;
    // Positions count from 1, and a missing substring is an empty optional, not 0.
    std::optional<int> expected;
};

class StringFindSubstring : public testing::TestWithParam<find_case> {};

TEST_P(StringFindSubstring, GivesTheOneBasedPosition) {
    const find_case& c = GetParam();
    EXPECT_EQ(find_substring(c.text, c.sub), c.expected);
}

// An empty substring is found at 1, even in an empty text. In the last row the literal is split
// because "b" is a hex digit and would otherwise be read as part of the \xE9 escape.
const find_case find_cases[] = {
    {"hello", "l", 3},
    {"hello", "hello", 1},
    {"hello", "", 1},
    {"", "", 1},
    {"hello", "L", std::nullopt},
    {"hello", "hello!", std::nullopt},
    {"", "a", std::nullopt},
    {"a\xE9" "b", "\xE9", 2},
};
INSTANTIATE_TEST_SUITE_P(String, StringFindSubstring, testing::ValuesIn(find_cases));

struct trim_case {
    std::string text;
    // This is removed as a whole string, not as a set of characters: taking "ab" off the front of
    // "aba" leaves "a".
    std::string part;
    std::string expected;
};

class StringTrimLeading : public testing::TestWithParam<trim_case> {};

TEST_P(StringTrimLeading, RemovesEveryRepetition) {
    const trim_case& c = GetParam();
    EXPECT_EQ(trim_leading(c.text, c.part), c.expected);
}

const trim_case trim_leading_cases[] = {
    {"  x ", " ", "x "},
    {"ababc", "ab", "c"},
    {"abab", "ab", ""},
    {"aba", "ab", "a"},
    {"x", "xy", "x"},
    {"  x", "", "  x"},  // an empty prefix must not loop for ever
};
INSTANTIATE_TEST_SUITE_P(String, StringTrimLeading, testing::ValuesIn(trim_leading_cases));

class StringTrimTrailing : public testing::TestWithParam<trim_case> {};

TEST_P(StringTrimTrailing, RemovesEveryRepetition) {
    const trim_case& c = GetParam();
    EXPECT_EQ(trim_trailing(c.text, c.part), c.expected);
}

// Every copy at the end goes, so a menu text that got " (On)" twice comes back as "Grid". A
// different ending is left alone.
const trim_case trim_trailing_cases[] = {
    {"Grid (On) (On)", " (On)", "Grid"},
    {"Grid (Off)", " (On)", "Grid (Off)"},
    {"file.mdr\")]\")]", "\")]", "file.mdr"},
    {"x  ", " ", "x"},
    {"x  ", "", "x  "},  // an empty suffix must not loop for ever
};
INSTANTIATE_TEST_SUITE_P(String, StringTrimTrailing, testing::ValuesIn(trim_trailing_cases));

struct replace_case {
    std::string text;
    std::string old;
    // The length of old is passed separately, so it can disagree with the text in old; the guard
    // rows test such values.
    int old_len;
    std::string new_text;
    std::string prefix;
    std::string expected;
};

class StringReplaceAll : public testing::TestWithParam<replace_case> {};

TEST_P(StringReplaceAll, ReplacesLeftToRightWithoutRescanning) {
    const replace_case& c = GetParam();
    EXPECT_EQ(replace_all(c.text, c.old, c.old_len, c.new_text, c.prefix), c.expected);
}

// The search goes on behind each match, so "aaa" with "aa" replaced gives "ba" and the last "a"
// stays. The prefix is put in front once, even when nothing matched. With an old_len of 5 for
// "ab", the step past the match is held to the end of the text, which gives "xZ".
const replace_case replace_cases[] = {
    {"aaa", "aa", 2, "b", "", "ba"},
    {"a cat, a cat", "cat", 3, "dog", "", "a dog, a dog"},
    {"a.b.c", ".", 1, "..", "", "a..b..c"},  // the inserted text holds Old: no rescan
    {"Aa", "a", 1, "z", "", "Az"},
    {"abc", "x", 1, "y", "P:", "P:abc"},
    {"abc", "b", 1, "", "P:", "P:ac"},
    // Guards: these would loop for ever or read past the end.
    {"abc", "", 0, "x", "", "abc"},
    {"abc", "b", 0, "x", "", "abc"},
    {"abc", "b", -3, "x", "", "abc"},
    {"xab", "ab", 5, "Z", "", "xZ"},
};
INSTANTIATE_TEST_SUITE_P(String, StringReplaceAll, testing::ValuesIn(replace_cases));

TEST(StringReplaceChar, OverwritesTheTextsOwnStorage) {
    std::string text = "a/b/c";
    const char* storage = text.data();
    replace_char_in_place(text, '/', '\\');
    EXPECT_EQ(text, "a\\b\\c");
    // The same data pointer before and after shows that the bytes were changed in place and no new
    // buffer was made.
    EXPECT_EQ(text.data(), storage);
}

// ---------------------------------------------------------------------------------------------
// Numbers and bytes

struct real_case {
    std::string text;
    std::optional<double> expected;
};

class StringParseReal : public testing::TestWithParam<real_case> {};

TEST_P(StringParseReal, ReadsDecimalNumbersOnly) {
    const real_case& c = GetParam();
    // The doubles are compared exactly, so the reader must round as the compiler does for the same
    // literal.
    EXPECT_EQ(parse_real(c.text), c.expected);
}

// Trailing blanks and then newlines are accepted, but not a blank after a newline, a carriage
// return or a leading blank. The C library's strtod would also take "inf", "nan" and "0x10"; they
// are refused here. "1e999" is too large for a double and gives no value instead of infinity.
const real_case real_cases[] = {
    {"3.5", 3.5},
    {"-2", -2.0},
    {"1e3", 1000.0},
    {"2.5E-2", 0.025},
    {".5", 0.5},
    {"4\n\n", 4.0},
    {"4  ", 4.0},
    {"4 \n", 4.0},
    {"", std::nullopt},
    {"\n", std::nullopt},
    {"abc", std::nullopt},
    {"4x", std::nullopt},
    {"-", std::nullopt},
    {".", std::nullopt},
    {"1e", std::nullopt},
    {"1.2.3", std::nullopt},
    {" 4", std::nullopt},
    {"4\r\n", std::nullopt},
    {"4\n ", std::nullopt},
    {"inf", std::nullopt},
    {"nan", std::nullopt},
    {"0x10", std::nullopt},
    {"1e999", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(String, StringParseReal, testing::ValuesIn(real_cases));

TEST(StringBinary, StopsAtTheFirstZeroByte) {
    EXPECT_EQ(binary_to_string({'a', 'b', 0, 'c'}), "ab");
    // Bytes above 0x7F are copied unchanged.
    EXPECT_EQ(binary_to_string({0xE9, 'x'}), "\xE9x");
    EXPECT_EQ(binary_to_string({0}), "");
    EXPECT_EQ(binary_to_string({}), "");
}

// ---------------------------------------------------------------------------------------------
// Object list items

struct item_case {
    std::string id;
    std::uint16_t ref;
    std::string expected;
};

class StringObjectListItem : public testing::TestWithParam<item_case> {};

TEST_P(StringObjectListItem, HasA20CharacterIdColumnAndReadsBack) {
    const item_case& c = GetParam();
    std::string item = format_object_list_item(c.id, c.ref);
    EXPECT_EQ(item, c.expected);
    // Reading the item back must give the same Ref, so the writer and the reader have to agree on
    // the column width.
    EXPECT_EQ(parse_object_list_item(item), c.ref);
}

// "Alpha" is filled up with 15 blanks, and the 25-letter ID is cut to its first 20. In the last
// row the ID's digits touch the Ref, so the reader must go by the column; collecting the digits at
// the end would take in the ID too.
const item_case item_cases[] = {
    {"Alpha", 12, "Alpha" + std::string(15, ' ') + "12"},
    {"Abcdefghijklmnopqrstuvwxy", 3, "Abcdefghijklmnopqrst3"},
    {"", 65535, std::string(20, ' ') + "65535"},
    {"12345678901234567890", 7, "123456789012345678907"},  // ID digits are not the Ref
};
INSTANTIATE_TEST_SUITE_P(String, StringObjectListItem, testing::ValuesIn(item_cases));

TEST(StringObjectListItem, ParseFailsWithoutAWholeRef) {
    const std::string column(20, ' ');
    // Blanks around the number are allowed, but the rest must be digits only.
    EXPECT_EQ(parse_object_list_item(column + " 42 "), 42);
    EXPECT_EQ(parse_object_list_item(""), std::nullopt);
    EXPECT_EQ(parse_object_list_item(column), std::nullopt);
    EXPECT_EQ(parse_object_list_item(column + "12x"), std::nullopt);
    EXPECT_EQ(parse_object_list_item(column + "-1"), std::nullopt);
    // One above the largest 16-bit value: it must be refused, not wrapped round to 0.
    EXPECT_EQ(parse_object_list_item(column + "65536"), std::nullopt);
    // The number stands inside the first 20 characters, which belong to the ID, so there is no Ref
    // to read.
    EXPECT_EQ(parse_object_list_item("short 12"), std::nullopt);
}

TEST(FormatReal, FormatItemsOfTheComputeDialog) {
    struct row {
        const char* item;
        double value;
        const char* expected;
    };
    // An item is width.decimals: a minus sign aligns left, a leading 0 pads with zeros and a final
    // e asks for an exponent. So "08.1" turns -2.26 into "-00002.3", with the sign counted in the
    // 8 characters. An empty item prints up to ten significant digits without trailing zeros, and
    // minus zero as "0". Width and decimals are both capped, as the "999.999" row shows.
    const row cases[] = {
        {"", 120.0, "120"},
        {"", 2.5, "2.5"},
        {"", 1.0 / 3.0, "0.3333333333"},
        {"", -0.0, "0"},
        {"-12.2", 3.14159, "3.14        "},
        {"8.2", 3.14159, "    3.14"},
        {"8.0", 2.6, "       3"},
        {"08.1", -2.26, "-00002.3"},
        {"-6.4e", 12345.678, "1.2346e+04"},
        {"4.0", 120.0, " 120"},
        {"%s%n", 1.5, "1.5"},     // not a format item of ours: printed plainly
        {"999.999", 1.0, "1.000000000000000000000000000000000000000000000000000000000000"},
    };
    for (const row& r : cases) EXPECT_EQ(format_real(r.item, r.value), r.expected) << r.item;
}

TEST(ParseInt, DigitsWithTrailingBlanksOnly) {
    struct row {
        const char* text;
        std::optional<int> expected;
    };
    // Blanks may follow the number but not precede it, and a plus sign is refused. A number too
    // large for an int gives no value.
    const row cases[] = {
        {"42", 42}, {"-7  ", -7}, {"0", 0}, {"", std::nullopt}, {"   ", std::nullopt}, {" 5", std::nullopt},
        {"+5", std::nullopt}, {"5a", std::nullopt}, {"1.5", std::nullopt}, {"99999999999", std::nullopt},
    };
    // The quotes make blanks visible in a failure message.
    for (const row& r : cases) EXPECT_EQ(parse_int(r.text), r.expected) << '"' << r.text << '"';
}

// Only ASCII letters fold: bytes of other code pages stay as they are, whatever the locale.
TEST(StringAsciiCase, FoldsOnlyAsciiLetters) {
    EXPECT_EQ(ascii_lower("Plan.MDR"), "plan.mdr");
    // The first byte is a capital letter in Latin-1 and the last two are the same letter in UTF-8;
    // both forms must come through unchanged.
    EXPECT_EQ(ascii_lower("\xC4PFEL \xC3\x84"), "\xC4pfel \xC3\x84");
    EXPECT_TRUE(equal_ignoring_ascii_case(".BMP", ".bmp"));
    // These are the capital and small form of one Latin-1 letter, and still count as different.
    EXPECT_FALSE(equal_ignoring_ascii_case("\xC4", "\xE4"));
    // A text that is only the start of the other is not equal to it.
    EXPECT_FALSE(equal_ignoring_ascii_case("ab", "abc"));
}

}  // namespace
}  // namespace mdr
