// Random Words draws the line after the first line break at or after a random character
// (the first line from the last), joins two words with " + ", reads a faulty "RWord" as
// its default, and finds its lists under the topic "Single Word" of the document's index,
// skipping faulty rows.
#include "tools/random_words.h"

#include <gtest/gtest.h>

#include <fstream>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "support/reset_hooks.h"
#include "support/temp_folder.h"

namespace mdr {
namespace {

TEST(RandomWords, TheLineDrawnFollowsTheFirstLineBreakAtOrAfterTheRandomCharacter) {
    const std::string text = "a\nbb\nccc\n";  // eight characters once the last line break goes
    const char* drawn[] = {"bb", "bb", "ccc", "ccc", "ccc", "a", "a", "a"};
    for (int at = 0; at < 8; ++at) EXPECT_EQ(line_after_position(text, at), drawn[at]) << at;
    EXPECT_EQ(line_after_position("", 0), "");
    EXPECT_EQ(line_after_position("\r\n\n", 0), "");
    EXPECT_EQ(line_after_position("one\r\ntwo", 0), "two");
}

TEST(RandomWords, TwoWordsAreJoinedAndOneStandsAlone) {
    EXPECT_EQ(combine_random_words("w1", "w2"), "w1 + w2");
    EXPECT_EQ(combine_random_words("", "w2"), "w2");
    EXPECT_EQ(combine_random_words("w1", ""), "w1");
    EXPECT_EQ(combine_random_words("", ""), "");
}

TEST(RandomWords, AFaultyChoiceSettingReadsAsTheFirstListAlone) {
    const struct {
        std::vector<int> stored, read;
    } cases[] = {
        {{0, 2, 1, 1}, {0, 2, 1, 1}},
        {{1, 2, 3}, {1, 0, 0, 0}},
        {{2, 0, 0, 0}, {1, 0, 0, 0}},
        {{1, 0, -1, 0}, {1, 0, 0, 0}},
        {{1, 0, 0, 0, 5}, {1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        regi_set_list("RWord", c.stored);
        EXPECT_EQ(random_words_choice(), c.read);
    }
    regi_set_str("RWord", "not a list");
    EXPECT_EQ(random_words_choice(), (std::vector<int>{1, 0, 0, 0}));
}

TEST(RandomWords, ListsComeFromTheSingleWordTopicOfTheDocumentsIndex) {
    clear_document_tables();
    testing_support::temp_folder dir("rword");
    std::ofstream(dir.file("std.kba")) << "index_(\"b.l\",\"beasts\",2,0)\r\n"
                                          "index_(\"x.l\",\"Other\",1,0)\r\n"
                                          "index_(\"big.l\",\"Too big\",70000,0)\r\n"
                                          "garbage\r\n"
                                          "index_(\"a.l\",\"Animals\",3,0)\r\n"
                                          "topic_(1,\"Questions\")\r\n"
                                          "topic_(2,\"Single Word\")\r\n"
                                          "topic_(99,\"Single Word\")\r\n";
    std::ofstream(dir.file("user.kba")) << "index_(\"u.l\",\"Mine\",1,0)\r\ntopic_(1,\"Single Word\")\r\n";
    std::ofstream(dir.file("a.l")) << "cat\r\n\r\n";
    regi_set_str("Checklist", dir.file("std.kba"));
    regi_set_str("ChecklistUser", dir.file("user.kba"));
    EXPECT_EQ(single_word_lists(), (std::vector<std::string>{"Animals", "beasts"}));
    EXPECT_EQ(word_list_file("Animals"), "a.l");
    EXPECT_FALSE(word_list_file("Other"));
    set_para(para::checklist_index_kind, 1);
    EXPECT_EQ(single_word_lists(), (std::vector<std::string>{"Mine"}));

    // A one-line list always gives its line; a missing one says so and gives nothing.
    std::vector<std::string> boxes;
    testing_support::reset_all_hooks();
    seams::user_output.error_box = [&](const std::string& text, const std::string& title) { boxes.push_back(title + ": " + text); };
    EXPECT_EQ(random_line_of_file(dir.file("a.l")), "cat");
    EXPECT_EQ(random_line_of_file(dir.file("gone.l")), "");
    EXPECT_EQ(boxes, (std::vector<std::string>{"Random Word: " + dir.file("gone.l") + " not found"}));
    testing_support::reset_all_hooks();
    clear_document_tables();
}

}  // namespace
}  // namespace mdr
