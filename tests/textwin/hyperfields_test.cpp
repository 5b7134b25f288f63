// Hyperfields as characters: a hidden part reads as its code and extension, the listing
// writes one line or answer per field as the Analyzer and the cloze answers need, the plain
// text keeps only visible texts, and broken or huge texts end in one pass with nothing lost.
#include "textwin/hyperfields.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/hooks.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

// A field as the program writes it.
std::string field(const std::string& visible, const std::string& hidden) {
    return "\x0b" + visible + "\x0e" + hidden + "\x0f";
}

class Hyperfields : public testing::Test {
protected:
    void SetUp() override {
        testing_support::reset_all_hooks();
    }
    void TearDown() override { testing_support::reset_all_hooks(); }

    std::vector<std::string> listed(int mode, const std::string& text) {
        std::vector<std::string> out;
        list_hypertext_fields([&out](const std::string& s) { out.push_back(s); }, mode, text);
        return out;
    }
};

TEST(FieldActions, PositionsFollowTheDialogListAndCodesHaveOneRowEach) {
    for (std::size_t i = 0; i < field_action_count; ++i) {
        EXPECT_EQ(action_[i].position, static_cast<int>(i));
        EXPECT_EQ(find_field_action(action_[i].code)->position, action_[i].position) << action_[i].name;
    }
    EXPECT_EQ(find_field_action(11)->name, "Goto Lev ID*");
    EXPECT_EQ(find_field_action(58)->name, "Cloze Action");
    EXPECT_FALSE(find_field_action(42));
}

TEST(ParseFieldCode, TwoLeadingDigitsAreTheCodeAnythingElseActivatesTheWholeHiddenPart) {
    struct row {
        const char* hidden;
        int code;
        const char* extension;
    };
    const row cases[] = {
        {"", 12, ""},
        {"12", 12, ""},
        {"113 Home", 11, "3 Home"},  // "Goto Lev ID*" with the extension 3 Home
        {"06x.mdr", 6, "x.mdr"},
        {"58Paris", 58, "Paris"},
        {"57", 57, ""},
        {"57;x", 57, ";x"},
        {"Home", 15, "Home"},
        {"Plan", 15, "Plan"},
        {"5", 15, "5"},
        {"1x", 15, "1x"},
        {" 5x", 15, " 5x"},
        {"-5", 15, "-5"},
    };
    for (const row& c : cases) {
        const field_code_parts p = parse_field_code(c.hidden);
        EXPECT_EQ(p.code, c.code) << c.hidden;
        EXPECT_EQ(p.extension, c.extension) << c.hidden;
    }
}

TEST(EditedField, GotoLevelWithExtensionWritesTheHiddenPartTheDialogReadsBack) {
    const field_action_row goto_level = action_[7];
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02d", goto_level.code);
    const std::string hidden = std::string(digits) + "3 Home";
    EXPECT_EQ(hidden, "113 Home");
    EXPECT_EQ(parse_field_code(hidden).code, goto_level.code);
}

// A code the Object action table lacks is named by the field actions (58 is a cloze there),
// and only a code neither table has by the Object table's list position 0.
TEST_F(Hyperfields, ListingModeOneNamesTheObjectActionThenTheFieldActionThenListPositionZero) {
    EXPECT_EQ(listed(field_listing::lines, "a" + field("b", "58x") + "c" + field("d", "77y")),
              (std::vector<std::string>{"b[Cloze Action: x]\n", "d[Open Hypertext: y]\n"}));
    EXPECT_EQ(listed(field_listing::lines, field("Paris", "113 Home") + " and " + field("Rome", "Home")),
              (std::vector<std::string>{"Paris[Goto Level ID*: 3 Home]\n", "Rome[Activate ID*: Home]\n"}));
}

TEST_F(Hyperfields, ListingModeTwoGivesTheAnswersOfClozeFieldsOnly) {
    const std::string text = field("[ ]", "58Paris") + field("teh", "57") + field("x", "15B") + field("[ ]", "58Paris");
    EXPECT_EQ(listed(field_listing::cloze_answers, text), (std::vector<std::string>{"Paris", "Paris"}));
    EXPECT_TRUE(listed(3, text).empty());
}

TEST_F(Hyperfields, ListingPassesOverBrokenFieldsAndGoesOn) {
    struct row {
        std::string text;
        std::vector<std::string> answers;
    };
    const std::vector<row> cases = {
        {"\x0f" + field("a", "58A"), {"A"}},                 // a chr(15) before the chr(11)
        {"\x0b no separator \x0f" + field("b", "58B"), {"B"}},  // no chr(14): skipped
        {field("c", "58C") + "\x0b open at the end", {"C"}},  // no chr(15): the scan stops
        {"no fields at all", {}},
        {"", {}},
    };
    for (const row& c : cases) EXPECT_EQ(listed(field_listing::cloze_answers, c.text), c.answers) << c.text;
}

TEST(PlainText, FieldsBecomeTheirVisibleTextsAndControlsBecomeBlanks) {
    struct row {
        std::string hypertext;
        std::string plain;
        std::string fields_removed;
    };
    const std::vector<row> cases = {
        {"Go to " + field("Paris", "12") + " now, " + field("Rome", "15B"), "Go to Paris now, Rome", "Go to Paris now, Rome"},
        {"one\r\ntwo\nthree", "one\ntwo\nthree", "one\r\ntwo\nthree"},
        {"one" + field("\r", "12") + "\ntwo", "one\ntwo", "one\r\ntwo"},
        {"a\tb" + std::string(1, '\0') + "c\x7f\rd", "a\tb c  d", "a\tb" + std::string(1, '\0') + "c\x7f\rd"},
        {field("", "58Paris"), "", ""},
        // Bytes from 128 up are kept, valid UTF-8 or not.
        {"caf\xc3\xa9 \xe9\xff " + field("\xe9t\xe9", "12"), "caf\xc3\xa9 \xe9\xff \xe9t\xe9", "caf\xc3\xa9 \xe9\xff \xe9t\xe9"},
    };
    for (const row& c : cases) {
        EXPECT_EQ(hypertext_to_plain_text(c.hypertext), c.plain);
        EXPECT_EQ(remove_all_fields(c.hypertext), c.fields_removed);
    }
}

// Broken texts open with their stray markers kept; the plain text shows each as one blank,
// like every other control character, so it never holds a marker.
TEST(PlainText, StrayMarkersStayInPlaceAndNoFieldIsMadeOfThem) {
    struct row {
        std::string hypertext;
        std::string plain;
        std::string fields_removed;
    };
    const std::vector<row> cases = {
        {"a\x0b" "b", "a b", "a\x0b" "b"},                                 // left open at the end
        {"a\x0e" "b\x0f" "c", "a b c", "a\x0e" "b\x0f" "c"},                // no chr(11)
        {"\x0b" "a\nb\x0e" "12\x0f", " a\nb 12 ", "\x0b" "a\nb\x0e" "12\x0f"},  // a line break inside
        {"\x0b" "x" + field("y", "12"), " xy", "\x0b" "xy"},                // an opening inside: the inner field counts
        {field("a", "1\x0e" "2"), " a 1 2 ", "\x0b" "a\x0e" "1\x0e" "2\x0f"},  // two separators
    };
    for (const row& c : cases) {
        EXPECT_EQ(hypertext_to_plain_text(c.hypertext), c.plain);
        EXPECT_EQ(remove_all_fields(c.hypertext), c.fields_removed);
    }
    // Stray markers around a field pair up once it is gone: the next call takes them as a
    // field, while the plain text, which shows markers as blanks, never holds one.
    const std::string around = "\x0b" "a " + field("b", "12") + " \x0e" "3\x0f";
    EXPECT_EQ(remove_all_fields(around), "\x0b" "a b \x0e" "3\x0f");
    EXPECT_EQ(remove_all_fields(remove_all_fields(around)), "a b ");
    EXPECT_EQ(hypertext_to_plain_text(around), " a b  3 ");
}

// A find in the plain text must land on the same character of the text, whatever fields,
// stray markers and CR LF ends stand before it.
TEST(PlainText, EachPlainCharacterIsFoundAtItsPlaceInTheText) {
    const std::vector<std::string> texts = {
        "a\r\n" + field("Rome", "15X") + " Paris",
        field("a", "12") + field("b", "13") + "c",
        "\x0b" "x" + field("y", "12") + "z\r\n",
        "\x0b" "a " + field("b", "12") + " \x0e" "3\x0f" "\r",
        "no fields\tat all",
        "",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string plain = hypertext_to_plain_text(text);
        std::size_t previous = 0;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            const std::size_t at = plain_to_text_offset(text, i);
            ASSERT_LT(at, text.size());
            if (i > 0) { EXPECT_GT(at, previous); }
            previous = at;
            const auto t = static_cast<unsigned char>(text[at]);
            const bool same = text[at] == plain[i] || (plain[i] == ' ' && t < 0x20) || (plain[i] == '\n' && t == '\r');
            EXPECT_TRUE(same) << "plain offset " << i;
        }
        EXPECT_EQ(plain_to_text_offset(text, plain.size()), text.size());
        EXPECT_EQ(plain_to_text_offset(text, plain.size() + 5), text.size());
    }
}

TEST_F(Hyperfields, HugeAndHostileTextsAreReadInOnePass) {
    // Many chr(15) before one chr(11) at the end, and many chr(11) that open nothing: a scan
    // that went back to the start for each would not finish.
    const std::string closes = std::string(400000, '\x0f') + field("z", "58Z");
    EXPECT_EQ(listed(field_listing::cloze_answers, closes), (std::vector<std::string>{"Z"}));
    const std::string opens(400000, '\x0b');
    EXPECT_EQ(remove_all_fields(opens), opens);
    EXPECT_EQ(hypertext_to_plain_text(opens), std::string(400000, ' '));

    std::string many;
    for (int i = 0; i < 100000; ++i) many += field("v", "58a") + "\n";
    EXPECT_EQ(listed(field_listing::cloze_answers, many).size(), 100000u);
    EXPECT_EQ(hypertext_to_plain_text(many).size(), 200000u);

    const std::string long_line(8 << 20, 'x');
    EXPECT_EQ(hypertext_to_plain_text(long_line + field("y", "12")), long_line + "y");
}

TEST_F(Hyperfields, ChoicesAreTheNameThenThePiecesUpToAPopupsWorth) {
    EXPECT_EQ(field_choice_items(15, "B;C;"), (std::vector<std::string>{"[Activate ID*]", "B", "C", ""}));
    EXPECT_EQ(field_choice_items(58, "x;y"), (std::vector<std::string>{"[Cloze Action]", "x", "y"}));
    EXPECT_EQ(field_choice_items(77, "x;y"), (std::vector<std::string>{"[Open Hypertext]", "x", "y"}));
    std::string pieces;
    for (int i = 0; i < 100000; ++i) pieces += std::to_string(i) + ";";
    const std::vector<std::string> items = field_choice_items(15, pieces);
    ASSERT_EQ(items.size(), max_field_choices + 1);
    EXPECT_EQ(items[1], "0");
    EXPECT_EQ(items.back(), std::to_string(max_field_choices - 1));
}

TEST_F(Hyperfields, RegisteredAsThePlainTextOfObjectContents) {
    register_hyperfields();
    EXPECT_EQ(hooks::shell.hypertext_to_plain_text("Go to " + field("Paris", "12") + "\r\n"), "Go to Paris\n");
}

}  // namespace
}  // namespace mdr
