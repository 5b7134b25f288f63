// Title case: every token capitalised except later common words, a word common only as a
// whole line of comwords.txt, characters (not bytes) changed, and the text left as it is
// when comwords.txt cannot be read.
#include "textwin/title_case.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/seams.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

TEST(TitleCase, CapitalisesEveryTokenButLaterCommonWords) {
    const std::string words = "a\nof\nthe\n";
    const struct {
        std::string in, out;
    } cases[] = {
        {"hello world of the rings", "Hello World of the Rings"},
        {"THE END", "The End"},  // the first word always
        {"(hello world", "(Hello World"},
        {"  two  blanks", "  Two  Blanks"},
        {"", ""},
        {" \t\r\n", " \t\r\n"},
        {"he said the", "He Said the"},   // "he" is no line of the list, though inside "the\n"
        {"x_of 3.5e2 of", "X_of 3.5e2 of"},  // one name; a number stays as it is
        {"one\nof two\r\nthe", "One\nof Two\r\nthe"},
        {"don't", "Don'T"},  // the apostrophe is a token of its own
    };
    for (const auto& c : cases) EXPECT_EQ(title_case_with(c.in, words), c.out) << c.in;
}

TEST(TitleCase, LastLineCountsWithOrWithoutItsLineFeed) {
    for (const std::string words : {"of\nthe", "of\nthe\n", "of\r\nthe\r\n"})
        EXPECT_EQ(title_case_with("one of the two", words), "One of the Two") << words;
    EXPECT_EQ(title_case_with("one of the two", ""), "One Of The Two");
}

TEST(TitleCase, ChangesCharactersNotBytes) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"\xC3\x89T\xC3\x89 \xC3\xA0 la", "\xC3\x89t\xC3\xA9 \xC3\x80 La"},  // UTF-8 été, à
        {"\xD0\xBC\xD0\x98\xD0\xA0", "\xD0\x9C\xD0\xB8\xD1\x80"},            // Cyrillic мИР -> Мир
        {"\xE9t\xE9 of", "\xE9t\xE9 of"},  // Windows-1252 bytes: only ASCII letters change
    };
    for (const auto& c : cases) EXPECT_EQ(title_case_with(c.in, "of\n"), c.out) << c.in;
}

TEST(TitleCase, ShippedListKeepsShortWordsLow) {
    testing_support::reset_all_hooks();
    std::vector<std::string> errors;
    seams::user_output.error_box = [&errors](const std::string& text, const std::string&) { errors.push_back(text); };
    EXPECT_EQ(convert_to_title("hello world of the rings and a tale"), "Hello World of the Rings and a Tale");
    EXPECT_EQ(convert_to_title("he went"), "He Went");
    EXPECT_TRUE(errors.empty());
    testing_support::reset_all_hooks();
}

TEST(TitleCase, MissingListIsReportedAndTextKept) {
    testing_support::private_settings_folder folder{"title-case", {.settings = "s", .user_data = "u", .program_data = "p"}};
    std::filesystem::create_directories(folder.file("p"));
    testing_support::reset_all_hooks();
    std::vector<std::string> errors;
    seams::user_output.error_box = [&errors](const std::string& text, const std::string&) { errors.push_back(text); };
    EXPECT_EQ(convert_to_title("MIXED case"), "MIXED case");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("comwords.txt"), std::string::npos) << errors[0];

    std::ofstream(folder.file("p/comwords.txt"), std::ios::binary) << "case";
    errors.clear();
    EXPECT_EQ(convert_to_title("MIXED case"), "Mixed case");
    EXPECT_TRUE(errors.empty());
    testing_support::reset_all_hooks();
}

}  // namespace
}  // namespace mdr
