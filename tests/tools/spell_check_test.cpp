// The Spell Check's scan cuts the text into tokens by the checker's rule, passes over
// numbers, separators and all-capital words, reports repeated and unknown words at their
// 1-based positions and the end of the text at its length + 1, and starts a window's check
// at the word under the caret.
#include "tools/spell_check.h"

#include <gtest/gtest.h>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "files/dictionaries.h"
#include "support/dictionary_files.h"

namespace mdr {
namespace {

class SpellScan : public testing::Test {
protected:
    void SetUp() override {
        clear_document_tables();
        testing_support::write_dictionary_files("the\nand\n", "CA t \r\nJQ color \r\nJX colour \r\n",
                                                testing_support::checking_root_kba);
        spell_dict_load(1);
    }
    void TearDown() override { clear_dictionaries(); }
};

TEST_F(SpellScan, TokensFollowTheCheckersRule) {
    const std::string text = " don't 3.14 2e-5 7e x_1 café\t#";
    std::vector<std::string> tokens;
    for (spell_token t = next_spell_token(text, 0); t.start < text.size(); t = next_spell_token(text, t.end))
        tokens.push_back(text.substr(t.start, t.end - t.start));
    EXPECT_EQ(tokens, (std::vector<std::string>{"don", "'", "t", "3.14", "2e-5", "7", "e", "x_1", "café", "#"}));
}

TEST_F(SpellScan, FindsUnknownAndRepeatedWordsAtTheirPositions) {
    const std::string text = "zyxq colour the the";
    const struct {
        int start;
        spell_scan_result found;
    } steps[] = {
        {1, {"zyxq", spell_status::unknown, 1}},
        {6, {"colour", spell_status::unknown, 6}},
        {13, {"the", spell_status::repeated, 17}},
        {16, {"", spell_status::end_of_text, 16}},  // three characters left
    };
    for (const auto& s : steps) {
        const spell_scan_result r = scan_for_spell_error(s.start, text);
        EXPECT_EQ(r.word, s.found.word) << s.start;
        EXPECT_EQ(r.status, s.found.status) << s.start;
        EXPECT_EQ(r.pos, s.found.pos) << s.start;
    }
    // Under UK spelling the other word is the unknown one.
    set_para(para::uk_spelling, 1);
    spell_dict_load(0);
    const spell_scan_result uk = scan_for_spell_error(1, "the color and");
    EXPECT_EQ(uk.word, "color");
    EXPECT_EQ(uk.pos, 5);
}

// Each text scanned from its start, with a fresh repeated-word memory, gives its finding.
struct first_finding {
    const char* text;
    spell_scan_result found;
};
void expect_first_findings(std::initializer_list<first_finding> cases) {
    for (const first_finding& c : cases) {
        spell_run().prev_word = "";
        const spell_scan_result r = scan_for_spell_error(1, c.text);
        EXPECT_EQ(r.word, c.found.word) << c.text;
        EXPECT_EQ(r.status, c.found.status) << c.text;
        EXPECT_EQ(r.pos, c.found.pos) << c.text;
    }
}

// The dictionaries hold their words in lower case: a word is looked up lower-cased, so a
// capital at the start of a sentence, or anywhere, is no misspelling.
TEST_F(SpellScan, LooksEachWordUpInLowerCase) {
    expect_first_findings({
        {"The and", {"", spell_status::end_of_text, 8}},
        {"and The", {"", spell_status::end_of_text, 8}},
        {"tHe And", {"", spell_status::end_of_text, 8}},
        {"The Zyxq", {"Zyxq", spell_status::unknown, 5}},
    });
}

// A known word that follows itself at once is reported at its second place; the words are
// compared as they stand, and a word between them ends the repetition.
TEST_F(SpellScan, FindsAWordRepeatedAtOnce) {
    expect_first_findings({
        {"and the the", {"the", spell_status::repeated, 9}},
        {"and and the", {"and", spell_status::repeated, 5}},
        {"the and the", {"", spell_status::end_of_text, 12}},
        {"the The and", {"", spell_status::end_of_text, 12}},
    });
}

TEST_F(SpellScan, PassesOverNumbersSeparatorsAndCapitalsToTheEnd) {
    const std::string text = "NASA 3.14, 2e-5 (cat) THE - the";
    const spell_scan_result r = scan_for_spell_error(1, text);
    EXPECT_EQ(r.status, spell_status::end_of_text);
    EXPECT_EQ(r.word, "");
    EXPECT_EQ(r.pos, static_cast<int>(text.size()) + 1);
    // An allowed word is found again in another case: the lookup compares it as found.
    spell_run().prev_word = "";
    spell_run().allowed_words.insert("Jupiter");
    EXPECT_EQ(scan_for_spell_error(1, "the Jupiter and").word, "Jupiter");
}

TEST_F(SpellScan, TheRepeatedWordMemoryNeedsItsSeedRow) {
    testing_support::write_dictionary_files("the\n", "", "e_(\"\",\"\")\r\n");
    const spell_scan_result r = scan_for_spell_error(1, "the the cat");
    EXPECT_EQ(r.status, spell_status::unknown);
    EXPECT_EQ(r.word, "cat");
}

TEST_F(SpellScan, AWindowsCheckStartsAtTheWordUnderTheCaret) {
    const std::string text = "hello, big world";
    const struct {
        int caret, start;
    } cases[] = {{1, 1}, {3, 1}, {6, 8}, {7, 8}, {9, 8}, {12, 12}, {17, 12}, {40, 12}};
    for (const auto& c : cases) EXPECT_EQ(spell_start_position(text, c.caret), c.start) << c.caret;
    EXPECT_EQ(spell_start_position("a ,", 2), 4);
}

}  // namespace
}  // namespace mdr
