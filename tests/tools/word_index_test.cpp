// The word index: words counted without case, one-character tokens and whole-line common
// words left out, the three list forms and their order, true counts above 20000, the printed
// layout, and a missing comwords.txt.
#include "tools/word_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/dictionaries.h"
#include "shell/seams.h"
#include "support/dictionary_files.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

// A failed build and an empty list must stay apart: the first gives "(failed)", the second an
// empty string.
std::string listed(const std::optional<std::vector<word_count>>& list) {
    if (!list) return "(failed)";
    std::string out;
    for (const word_count& w : *list) out += w.word + "=" + std::to_string(w.value) + " ";
    return out;
}

// Mode 1 puts the highest count first and mode 2 the longest word, with equal values in
// alphabetical order. The value in mode 2 is the length, so "pi" found twice shows 2 for its
// letters. A full stop inside "3.14" and an underscore stay in the word, while an apostrophe or
// hyphen splits it: "Don't" leaves "don" and a "t" too short to keep.
TEST(WordIndex, ListsByCountAndLengthThenWord) {
    struct row {
        int mode;
        std::string text, common, expected;
    };
    const row rows[] = {
        {1, "The the THE", "", "the=3 "},
        {1, "The the THE", "a\nthe\n", ""},
        {1, "The the THE", "theory\nthen", "the=3 "},   // common only as a whole line
        {1, "The the THE", "of\r\nthe", ""},             // the last line, a CR before a feed
        {1, "a b , c . 7 ; x", "", ""},                  // one-character tokens are not words
        {2, "pi 3.14 pi", "", "3.14=4 pi=2 "},
        {1, "bb aa bb cc aa zz zz", "", "aa=2 bb=2 zz=2 cc=1 "},
        {2, "ccc bb aaa dd", "", "aaa=3 ccc=3 bb=2 dd=2 "},
        {1, "Don't-stop, don_t!", "", "don=1 don_t=1 stop=1 "},
    };
    for (const row& r : rows) EXPECT_EQ(listed(word_index_build_with(r.mode, r.text, r.common)), r.expected) << r.text;
}

TEST(WordIndex, OtherModesFail) {
    for (int mode : {0, 4, -1}) EXPECT_FALSE(word_index_build_with(mode, "some words", "").has_value()) << mode;
}

// Both high counts are above 20000 on purpose: if they were capped there they would tie, and
// "less" would come before "often".
TEST(WordIndex, CountsAbove20000SortAndPrintTrue) {
    std::string text;
    for (int i = 0; i < 25000; ++i) text += "often ";
    for (int i = 0; i < 20001; ++i) text += "less ";
    text += "rare";
    const auto list = word_index_build_with(1, text, "");
    EXPECT_EQ(listed(list), "often=25000 less=20001 rare=1 ");
    memory_pane pane;
    print_word_list(*list, pane);
    // Words are set to the right in 30 columns, so "often" gets 25 blanks before it, and three
    // blanks come before the count.
    EXPECT_EQ(pane.text(), std::string(25, ' ') + "often   25000\n" + std::string(26, ' ') + "less   20001\n" +
                               std::string(26, ' ') + "rare   1\n");
}

// Of the 36 characters the first six are cut, which fills the 30 columns without padding.
TEST(WordIndex, PrintedWordsKeepTheirLast30Characters) {
    memory_pane pane;
    print_word_list({{"abcdefghijklmnopqrstuvwxyz0123456789", 36}}, pane);
    EXPECT_EQ(pane.text(), "ghijklmnopqrstuvwxyz0123456789   36\n");
}

// Mode 3 keeps only words the dictionary lacks. By count zebra would lead with 2, but here the
// alphabet decides.
TEST(WordIndex, UnknownWordsAlphabetically) {
    testing_support::write_dictionary_files("", "KN own \r\nWO rds \r\n");
    spell_dict_load(1);
    EXPECT_EQ(listed(word_index_build_with(3, "Zebra known apple words zebra", "")), "apple=1 zebra=2 ");
    clear_dictionaries();
}

TEST(WordIndex, MissingCommonWordsFileIsReported) {
    testing_support::private_settings_folder folder{"word-index", {.settings = "s", .user_data = "u", .program_data = "p"}};
    std::filesystem::create_directories(folder.file("p"));
    testing_support::reset_all_hooks();
    std::vector<std::string> errors;
    // The hook holds a reference to the local errors, so the reset at the end must take it out
    // before that vector is gone.
    seams::user_output.error_box = [&errors](const std::string& text, const std::string&) { errors.push_back(text); };
    EXPECT_FALSE(word_index_build(1, "words words").has_value());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("comwords.txt"), std::string::npos) << errors[0];

    // Once the file exists the next build succeeds, so the earlier failure is not remembered.
    std::ofstream(folder.file("p/comwords.txt"), std::ios::binary) << "of\nthe\n";
    errors.clear();
    EXPECT_EQ(listed(word_index_build(1, "the words of words")), "words=2 ");
    // A wrong mode fails without a box, unlike a missing file.
    EXPECT_FALSE(word_index_build(5, "the words").has_value());
    EXPECT_TRUE(errors.empty());
    testing_support::reset_all_hooks();
}

}  // namespace
}  // namespace mdr
