// The rules of the Questions tool: a key's category mask, the article before the idea, the
// search key, every "%s" taking the idea and nothing else read as a format, matching by
// category and search word, and question files whose faulty rows are skipped.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/questions.h"

namespace mdr {
namespace {

using lines = std::vector<std::string>;

TEST(Questions, TheKeysDigitsWeighTheSixCategories) {
    struct key_case {
        const char* key;
        std::optional<std::uint16_t> mask;
    };
    const key_case cases[] = {
        {"100000", 1},  {"010000", 2},       {"001000Who", 4}, {"000100", 8},     {"000010", 16},
        {"000001", 32}, {"111111(P)", 63},   {"000000", 0},    {"110000When", 3},
        {"200000", 2},  // a digit above 1 weighs by its value
        {"999999", 567}, {"00001", std::nullopt}, {"", std::nullopt}, {"0x0000", std::nullopt},
        {"00000 ", std::nullopt}, {"-10000", std::nullopt},
    };
    for (const key_case& c : cases) EXPECT_EQ(question_key_mask(c.key), c.mask) << c.key;
}

TEST(Questions, TheArticleFollowsTheIdeasFirstLetter) {
    struct subject_case {
        const char* idea;
        int article;
        const char* subject;
    };
    const subject_case cases[] = {
        {"apple", 0, "apple"},      {"apple", 1, "an apple"}, {"Umbrella", 1, "an Umbrella"},
        {"Egg", 1, "an Egg"},       {"pear", 1, "a pear"},    {"yak", 1, "a yak"},
        {"1 idea", 1, "a 1 idea"},  {"apple", 2, "the apple"}, {"pear", 2, "the pear"},
        {"", 0, "[    ]"},          {"", 1, "a [    ]"},      {"", 2, "the [    ]"},
    };
    for (const subject_case& c : cases) EXPECT_EQ(question_subject(c.idea, c.article), c.subject) << c.idea;
}

TEST(Questions, TheSearchKeyIsTheTextBeforeItsFirstBlank) {
    EXPECT_EQ(question_search_key("(P) Positive"), "(P)");
    EXPECT_EQ(question_search_key("What"), "What");
    EXPECT_EQ(question_search_key("a b c"), "a");
    EXPECT_EQ(question_search_key(""), " ");
    EXPECT_EQ(question_search_key(" x"), "");
}

TEST(Questions, EveryPercentSTakesTheIdeaAndNothingElseIsAFormat) {
    EXPECT_EQ(fill_question("Where is %s?", "Rome"), "Where is Rome?");
    EXPECT_EQ(fill_question("Is %s really %s?", "it"), "Is it really it?");
    EXPECT_EQ(fill_question("Why now?", "it"), "Why now?");
    EXPECT_EQ(fill_question("100% of %s, %d %", "it"), "100% of it, %d %");
    EXPECT_EQ(fill_question("%%s", "it"), "%it");
    // The idea is put in as it stands, even when it looks like a format itself.
    EXPECT_EQ(fill_question("About %s.", "%s %n %d%"), "About %s %n %d%.");
    // A huge idea, many times over, stays within the cap.
    const std::string huge(3000, 'x');
    EXPECT_EQ(fill_question("%s %s %s %s", huge).size(), most_question_bytes);
}

const std::vector<question_row> rows = {
    {"100000When", "When did %s happen?"},
    {"010000What (P)", "What is good about %s?"},
    {"001000", "Who is %s?"},
    {"000100Where", "Where is %s?"},
    {"000001What (I)", "Why now?"},
    {"000000", "No category at all"},
    {"0001", "A short key"},
};

TEST(Questions, RowsMatchByCategoryAndBySearchWordsShownOrHidden) {
    struct match_case {
        std::uint16_t mask;
        const char* key;
        lines shown;
    };
    const match_case cases[] = {
        // No category: every row with a valid key that holds a blank.
        {0, " ", {"When did it happen?", "What is good about it?", "Who is it?", "Where is it?", "Why now?",
                  "No category at all"}},
        {8, " ", {"Where is it?"}},
        {1 | 4, " ", {"When did it happen?", "Who is it?"}},
        {63, " ", {"When did it happen?", "What is good about it?", "Who is it?", "Where is it?", "Why now?"}},
        // The search words after the digits are searched, never shown.
        {0, "What", {"What is good about it?", "Why now?"}},
        {0, "(P)", {"What is good about it?"}},
        {0, "when", {}},  // case counts
        {0, "it", {"When did it happen?", "What is good about it?", "Who is it?", "Where is it?"}},
        {32, "(P)", {}},
    };
    for (const match_case& c : cases) EXPECT_EQ(matching_questions(rows, c.mask, "it", c.key), c.shown) << c.mask << c.key;
}

TEST(Questions, FaultyLinesOfAQuestionFileAreSkipped) {
    const std::vector<question_row> read = parse_question_rows(
        "q_(\"100000\",\"First %s?\")\r\n"
        "q_(\"12345\",\"Key too short\")\n"
        "q_(\"abcdef\",\"Key not digits\")\n"
        "q_(\"100000\",\"Unknown \\q escape kept\")\n"
        "q_(\"100000\",\"No end\"\n"
        "q_(\"100000\")\n"
        "x_(\"100000\",\"Another table\")\n"
        "\x01\xff garbage (\"\n"
        "\n"
        "q_(\"010000\",\"Quoted \\\"%s\\\"\")\n"
        "q_(\"000001What\",\"Last, without a line feed\")");
    lines texts;
    for (const question_row& r : read) texts.push_back(r.question_text);
    EXPECT_EQ(texts, (lines{"First %s?", "Unknown \\q escape kept", "Quoted \"%s\"", "Last, without a line feed"}));
    EXPECT_EQ(read.back().key, "000001What");
}

TEST(Questions, AQuestionFileReadsAtMostItsCapOfRowsAndNoiseGivesNone) {
    std::string many;
    for (std::size_t i = 0; i < most_question_rows + 10; ++i) many += "q_(\"100000\",\"Q\")\n";
    EXPECT_EQ(parse_question_rows(many).size(), most_question_rows);

    // The shared reader's skipping is tried on 10 MB with the checklist index; a megabyte
    // here keeps the test quick.
    std::string noise(1u << 20, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    EXPECT_TRUE(parse_question_rows(noise).empty());
}

}  // namespace
}  // namespace mdr
