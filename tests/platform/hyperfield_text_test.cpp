// A hypertext splits into shown text and fields and joins back byte for byte; broken markers
// are refused when asked for, kept otherwise; byte offsets of a line map to the gaps between
// shown bytes by the field rules.
#include "platform/gui/hyperfield_text.h"

#include <gtest/gtest.h>

namespace mdr::gui {
namespace {

using namespace std::string_view_literals;
using k = hyper_piece::kind;

TEST(HyperfieldText, SplitsFieldsControlsAndLineEnds) {
    auto pieces = split_hypertext("Go \x0bParis\x0e" "12\x0f\r\nA\0B\n"sv, true, marker_rule::strict);
    ASSERT_TRUE(pieces);
    const std::vector<hyper_piece> expected = {
        {k::text, "Go ", "", false},   {k::field, "Paris", "12", false}, {k::line_end, "", "", true},
        {k::text, "A", "", false},     {k::control, "\0"sv, "", false},
        {k::text, "B", "", false},     {k::line_end, "", "", false},
    };
    EXPECT_EQ(*pieces, expected);
}

// Whatever the bytes, the lenient reading joins back to them: nothing is lost.
TEST(HyperfieldText, LenientReadingJoinsBackToTheSameBytes) {
    const std::string_view texts[] = {
        "",
        "plain\n",
        "a\x0b" "b\x0e" "15x\x0f" "c\r\nd\re\n\n",
        "stray \x0f and \x0e and \x0b open",
        "nested \x0b" "a\x0b" "b\x0e" "12\x0f",
        "broken over\x0b" "a\nb\x0e" "12\x0f",
        "empty \x0b\x0e\x0f field",
        "nul \0 del \x7f tab \t bell \x07"sv,
        "\xff\xfe invalid utf8 \x81",
    };
    for (std::string_view t : texts) {
        for (bool fields : {true, false}) {
            auto pieces = split_hypertext(t, fields, marker_rule::lenient);
            ASSERT_TRUE(pieces);
            EXPECT_EQ(join_hypertext(*pieces), t) << t;
        }
    }
}

TEST(HyperfieldText, StrictReadingRefusesBrokenMarkers) {
    struct row {
        std::string_view text;
        bool ok;
    };
    const row rows[] = {
        {"a\x0b" "b\x0e" "12\x0f" "c", true},
        {"\x0b\x0e\x0f", true},                    // empty visible text and hidden part
        {"a\x0b" "b\x0b" "c\x0e" "12\x0f", false},  // a chr(11) inside a field
        {"a\x0e" "12\x0f", false},                 // a chr(14) without chr(11)
        {"a\x0b" "b\x0f", false},                  // a chr(15) not after chr(14)
        {"a\x0b" "b\n\x0e" "12\x0f", false},       // a line break inside a field
        {"a\x0b" "b\x0e" "12", false},             // left open
        {"a\x0b" "b\x0e" "1\x0e" "2\x0f", false},   // a second chr(14)
    };
    for (const row& r : rows) EXPECT_EQ(split_hypertext(r.text, true, marker_rule::strict).has_value(), r.ok) << r.text;
    // The plain variant knows no fields: markers are control bytes.
    EXPECT_TRUE(split_hypertext("a\x0b" "b", false, marker_rule::strict));
}

// "ab" + field("Paris", "12") + "cd": stored bytes a b ^K P a r i s ^N 1 2 ^O c d.
TEST(HyperfieldText, OffsetsFollowTheFieldRules) {
    const std::vector<line_run> line = {{2, -1}, {5, 2}, {2, -1}};
    EXPECT_EQ(stored_length(line), 14);
    struct row {
        int shown, stored;
    };
    const row to_stored[] = {{0, 0}, {2, 2}, {3, 4}, {6, 7}, {7, 12}, {8, 13}, {9, 14}};
    for (const row& r : to_stored) EXPECT_EQ(stored_offset(line, r.shown), r.stored) << r.shown;
    const row to_shown[] = {
        {2, 2},                    // the chr(11): the gap in front of the field
        {2, 3},                    // just after it: the gap in front too
        {3, 4},  {6, 7},           // inside the visible text
        {7, 8},  {7, 9},  {7, 10}, {7, 11},  // chr(14), hidden part, chr(15): behind the visible text
        {7, 12}, {8, 13}, {9, 14}, {9, 99},
    };
    for (const row& r : to_shown) EXPECT_EQ(shown_offset(line, r.stored), r.shown) << r.stored;
    // Two fields side by side: the gap between them is after the first's chr(15).
    const std::vector<line_run> pair = {{1, 0}, {1, 0}};
    EXPECT_EQ(stored_offset(pair, 1), 4);
    EXPECT_EQ(shown_offset(pair, 4), 1);
    EXPECT_EQ(shown_offset(pair, 5), 1);
}

}  // namespace
}  // namespace mdr::gui
