// The Analyzer's sentence and word analyses: what each lists for a text (sentences, clauses,
// important words, proper nouns, numbers, repeated and key words, checklist words), the
// headings of a whole-document source, Stop part way, bad input, and the dispatch with its
// files: checklists found or missing, comwords.txt missing, the dictionaries, and the whole
// document's text for Sent:Key and Hyperlink.
#include "tools/text_analyses.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "files/dictionaries.h"
#include "levels/sequencing.h"
#include "support/dictionary_files.h"
#include "support/document_fixture.h"
#include "support/private_settings_folder.h"
#include "textwin/hyperfields.h"
#include "tools/checklist_index.h"
#include "tools/sentence_analyses.h"

namespace mdr {
namespace {

namespace code = analysis_code;
using namespace std::string_literals;
using lines = std::vector<std::string>;

// Each call gets a fresh pane, so the returned text is the whole of what one pass wrote. The words
// argument stays empty for passes that need neither common words nor key words.
std::string run_items(int c, const lines& items, const item_pass_words& words = {}) {
    memory_pane pane;
    analyze_items(c, pane, items, words);
    return pane.text();
}

// ---------------------------------------------------------------- one text

TEST(TextAnalyses, EachItemAnalysisListsWhatItLooksFor) {
    // The row's text goes in as the only item, and a lone item is treated as text with no heading.
    // The two defaults let a row leave out common, the content of a common word list, and keys,
    // the words sent_key looks for.
    struct row {
        int code;
        std::string text, expected;
        const char* common = "";
        lines keys = {};
    };
    // 91 characters with no full stop. The first-sentence pass cuts this to 80, which leaves the
    // 45 a's, the blank and 34 b's.
    const std::string no_stop = std::string(45, 'a') + " " + std::string(45, 'b');
    const row rows[] = {
        {code::sent_all, "no full stop at all", ""},
        {code::sent_all, "One.\nTwo.  Three. rest", "One.\nTwo.\nThree.\n"},
        {code::sent_all, "A.\n\nB.", "A.\n\nB.\n"},                       // only one line feed goes
        {code::sent_first, no_stop, no_stop.substr(0, 80) + "\n"},
        {code::sent_first, "First one. Second.", "First one.\n"},
        {code::sent_rep_words, "Go to the shop, then go home. The cat sat.", "Go to the shop, then go home.\n"},
        {code::sent_rep_words, "Go, go. A cat and a dog.", "A cat and a dog.\n"},  // a last word is no repeat
        {code::sent_rep_words, "no full stop, no stop", ""},
        {code::numerics, "Call 555 1234 now", "555 1234 now ...\n1234 now ...\n"},
        {code::numerics, "a1b\nc d", "1b c d ...\n"},
        {code::numerics, "x 1" + std::string(48, 'a') + "\xC3\xA9z", "1" + std::string(48, 'a') + "\xC3\xA9...\n"},
        {code::numerics, "no digits", ""},
        // A common word is a whole line of comwords.txt: "hat" stays though "that" is common.
        {code::word_abstract, "The hat, that cat-dog = x; end.", ". hat,. cat dog x; end.\n", "the\r\nthat\n"},
        {code::word_abstract, "", "\n"},
        {code::sent_key, "The cat sat. A dog ran. Concatenate! Now.", "The cat sat.\nConcatenate! Now.\n", "", {"cat"}},
        {code::sent_key, "The cat sat.", "", "", {""}},  // an empty key word matches nothing
        {code::sent_key, "Has [x] here. None.", "Has [x] here.\n", "", {"zzz", "["}},
    };
    for (const row& r : rows) {
        const item_pass_words words{r.common, r.keys};
        EXPECT_EQ(run_items(r.code, {r.text}, words), r.expected) << r.code << ": " << r.text;
    }
}

// With more than one item the list alternates heading and text. A heading is copied as it stands,
// and the results of its text are closed by one empty line.
TEST(TextAnalyses, WholeDocumentItemsGetTheirHeadingsAndAnEmptyLine) {
    EXPECT_EQ(run_items(code::sent_all, {"1 [A]", "One. Two.", "2 [B]", "Three."}),
              "1 [A]\nOne.\nTwo.\n\n2 [B]\nThree.\n\n");
    // An odd number of items leaves the last heading without a text: it is still printed, but no
    // empty line follows. The first-sentence pass also shows a short text that has no full stop,
    // where sent_all would list nothing.
    EXPECT_EQ(run_items(code::sent_first, {"1 [A]", "No stop", "2 [B]"}), "1 [A]\nNo stop\n\n2 [B]\n");
    EXPECT_EQ(run_items(code::sent_all, {}), "");
}

// Each dictionary line holds a word with its first two letters in capitals, then a blank, then the
// rest: "CA t" is cat. The three lines here make cat, sat and the known words.
TEST(TextAnalyses, ProperNounsAndSpellingErrorsAskTheDictionary) {
    testing_support::private_settings_folder folder{"text-analyses-dict", {.settings = "s", .user_data = "u"}};
    testing_support::write_dictionary_files("", "CA t \r\nSA t \r\nTH e \r\n");
    spell_dict_load(1);
    // Proper nouns are listed each time they occur, so Paris comes twice. "The" has a capital but
    // is in the dictionary, and "paris", "again" and "and" are unknown but have no capital. The
    // bracket is not part of the word.
    EXPECT_EQ(run_items(code::proper_nouns, {"(Paris) The cat sat. Paris again, paris and Bob."}), "Paris\nParis\nBob\n");
    // "on" is missing from the dictionary but is passed as a common word, so it is no error. Zebra
    // is reported in small letters. A text without errors still gets its heading and empty line.
    EXPECT_EQ(run_items(code::spell_error, {"1 [A]", "The cat sat on Zebra.", "2 [B]", "The cat."}, {"on\n", {}}),
              "1 [A]\nzebra\n\n2 [B]\n\n");
    // The loaded dictionaries outlive this test, so a later one in the same process that expects
    // none loaded would otherwise find these.
    clear_dictionaries();
}

// A comma ends its line while a dash starts the next one, and both continuation lines are indented
// by four blanks. The hyphen in "Next-one" has no blanks around it and breaks nothing. Blanks that
// open a source line are kept, and "no stop" is dropped because no full stop ends it.
TEST(TextAnalyses, ClausesBreakAtCommasAndDashes) {
    memory_pane pane;
    analyze_clauses(pane, "First, second - third.\n  Next-one.\nno stop");
    EXPECT_EQ(pane.text(), "First,\n    second \n    - third.\n  Next-one.\n");
}

// Case is ignored, but "catalog" and "CAT_x" are not cat, since a letter or underscore continues
// the word. "Ice  cream" with two blanks does not match, and "a a a" holds "a a" once because
// matches do not overlap. In the list, the empty line is skipped, the second cat gets its own
// line, and "last" is left out for want of a line feed.
TEST(TextAnalyses, ChecklistWordsAreCountedAsWholeWords) {
    memory_pane pane;
    checklist_frequencies(pane, "Cat cat, catalog; the CAT_x ice cream. Ice  cream c++ and c++x -x -xy. a a a",
                          "cat\nice cream\n\ndog\n-x\nc++\na a\ncat\nlast");
    EXPECT_EQ(pane.text(), "cat  2\nice cream  1\ndog  0\n-x  1\nc++  1\na a  1\ncat  2\n");
}

// Here the list's last line counts even without a line feed, so mat is marked. Blanks at the end
// of the text are dropped. An empty list leaves the pane empty and does not show the text
// unmarked.
TEST(TextAnalyses, ChecklistWordsAreMarkedInCapitals) {
    memory_pane pane;
    mark_checklist_words(pane, "The cat sat\non the mat.  ", "cat\nmat");
    EXPECT_EQ(pane.text(), "The CAT sat\non the MAT.");
    memory_pane none;
    mark_checklist_words(none, "The cat sat.", "");
    EXPECT_EQ(none.text(), "");
}

// The limit of four is inclusive and the input order is kept. The "[" is added even when no word
// qualifies, so sentences that contain a bracketed mark are still found.
TEST(TextAnalyses, KeyWordsAreTheWordsFoundFourTimesThenTheIdMark) {
    EXPECT_EQ(frequent_key_words({{"often", 9}, {"four", 4}, {"three", 3}}), (lines{"often", "four", "["}));
    EXPECT_EQ(frequent_key_words({}), lines{"["});
}

// ---------------------------------------------------------------- Stop

TEST(TextAnalyses, StopEndsEachAnalysisAfterItsFirstStep) {
    // A pane built with 1 asks for Stop at its first yield. What has been begun is still closed:
    // after "One." the section gets its empty line, and word_abstract its line feed, but "Two."
    // and the second heading never appear.
    struct row {
        int code;
        lines items;
        std::string expected;
    };
    const row rows[] = {
        {code::sent_all, {"1 [A]", "One. Two.", "2 [B]", "Three."}, "1 [A]\nOne.\n\n"},
        {code::sent_rep_words, {"Go go now. A a a."}, "Go go now.\n"},
        {code::numerics, {"1 2 3"}, "1 2 3 ...\n"},
        {code::word_abstract, {"alpha beta"}, " alpha\n"},
        {code::sent_first, {"1 [A]", "One.", "2 [B]", "Two."}, "1 [A]\nOne.\n\n"},
    };
    for (const row& r : rows) {
        memory_pane pane(1);
        analyze_items(r.code, pane, r.items);
        EXPECT_EQ(pane.text(), r.expected) << r.code;
        // One yield and no more shows that the pass left its loops at once instead of going on to
        // ask again.
        EXPECT_EQ(pane.yields(), 1) << r.code;
    }
    // The step here is a sentence, not a clause: both clauses of "One, a." are shown before Stop
    // takes effect, and "Two." is not.
    memory_pane clauses(1);
    analyze_clauses(clauses, "One, a. Two.");
    EXPECT_EQ(clauses.text(), "One,\n    a.\n");
    memory_pane freq(1);
    checklist_frequencies(freq, "a b", "a\nb\n");
    EXPECT_EQ(freq.text(), "a  1\n");
    // Marking goes word by word, so Stop after "a" means "b" is never reached, although it is on
    // the list.
    memory_pane marked(1);
    mark_checklist_words(marked, "a b", "b\n");
    EXPECT_EQ(marked.text(), "a");
}

// ---------------------------------------------------------------- dispatch with files

class TextAnalysesRun : public testing_support::document_fixture {
protected:
    testing_support::private_settings_folder folders{"text-analyses", {"settings", "user", "program"}};
    // Built from folders, so it must stay declared after it: members are initialized in the order
    // of their declaration. The closing slash lets file names be appended directly.
    std::string program = folders.file("program") + "/";

    // The index names two checklists, but only pets.l is written, which leaves "Gone" as the case
    // of a listed file that does not exist.
    void SetUp() override {
        document_fixture::SetUp();
        // An output stream does not create folders, so without this the writes below would fail
        // without a sign.
        std::filesystem::create_directories(program);
        write("comwords.txt", "the\nof\n");
        write("clist.kba", "index_(\"pets.l\",\"Pets\",16,0)\nindex_(\"gone.l\",\"Gone\",16,0)\ntopic_(5,\"Single Word\")\n");
        write("pets.l", "Cat\r\nbad\0row\ndog"s);  // CR LF, a NUL and no final line feed
        // Drops an index kept from an earlier test, so that the next lookup reads the clist.kba
        // just written.
        clear_checklist_index();
    }
    void TearDown() override {
        clear_checklist_index();
        clear_dictionaries();
        document_fixture::TearDown();
    }
    void write(const std::string& name, const std::string& text) const {
        // Binary mode keeps the line ends exactly as given, and writing a std::string keeps its
        // NULs. The temporary stream closes at the end of the statement, so the file is complete
        // before it is read.
        std::ofstream(program + name, std::ios::binary) << text;
    }
    // The pane starts with "old result", so every expectation also checks that a run clears what
    // was there. The return value says that the code belongs to these analyses, not that something
    // was found: a missing checklist also gives true.
    std::string run(int c, const analysis_source& source, const std::string& search = "") {
        memory_pane pane;
        pane.append("old result");
        EXPECT_TRUE(run_text_analysis(c, pane, source, search)) << c;
        return pane.text();
    }
};

TEST_F(TextAnalysesRun, OddTextsGiveListsWithoutFailing) {
    testing_support::write_dictionary_files("the\n", "CA t \r\n");
    const std::string nul = "A\0b. 1\0 2."s;
    const std::string invalid = "\xFF\xFE. \xC3 9\xC3. \xE2\x82";
    const std::string long_line(200000, 'x');
    // The repeated word lies 100000 characters after the first, and the whole sentence of over
    // 200000 characters must come out uncut below.
    const std::string long_sentence = "Go " + std::string(100000, 'a') + " go " + std::string(100000, 'b') + ".";
    for (int c : {code::sent_all, code::sent_first, code::sent_rep_words, code::numerics, code::word_abstract,
                  code::sent_key, code::proper_nouns, code::spell_error, code::hyperlink}) {
        for (const std::string& text : {nul, invalid, long_line, long_sentence}) {
            memory_pane pane;
            analyze_items(c, pane, {"h", text}, {"a\n", {"x", "\x01\xFF"}});
            // Searching backwards from position 0 can only match at the start, so this checks that
            // the output begins with the heading, whatever the text yielded.
            EXPECT_EQ(pane.text().rfind("h\n", 0), 0u) << c;
        }
    }
    EXPECT_EQ(run_items(code::sent_all, {nul}), "A\0b.\n1\0 2.\n"s);
    EXPECT_EQ(run_items(code::sent_rep_words, {long_sentence}), long_sentence + "\n");
    memory_pane clauses;
    analyze_clauses(clauses, long_line);
    EXPECT_EQ(clauses.text(), "");
}

TEST_F(TextAnalysesRun, ChecklistAnalysesReadTheChosenChecklist) {
    const analysis_source source{"The cat and the dog. A Dog!", {"The cat and the dog. A Dog!"}, 0};
    // The CR is stripped from "Cat", the NUL stays inside its word, and "dog" counts although the
    // file ends without a line feed.
    EXPECT_EQ(run(code::chklist_freq, source, "Pets"), "cat  1\nbad\0row  0\ndog  2\n"s);
    EXPECT_EQ(run(code::chklist_words, source, "pets"), "The CAT and the DOG. A DOG!");
    // An empty search means no checklist is chosen: nothing is shown, not even the unmarked text,
    // and no box appears.
    EXPECT_EQ(run(code::chklist_words, source, ""), "");
    EXPECT_EQ(run(code::chklist_freq, source, ""), "");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TextAnalysesRun, MissingChecklistIsReportedAndShowsNothing) {
    const analysis_source source{"The cat.", {"The cat."}, 0};
    EXPECT_EQ(run(code::chklist_freq, source, "Gone"), "");
    EXPECT_EQ(boxes, lines{"Error: Cannot find file gone.l"});
    // A name no checklist has, as while it is being typed, shows nothing and no box.
    boxes.clear();
    EXPECT_EQ(run(code::chklist_words, source, "Pe"), "");
    EXPECT_EQ(run(code::chklist_freq, source, "No such list"), "");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TextAnalysesRun, OversizedChecklistIsReportedAndShowsNothing) {
    // One byte above the limit is enough to have the file refused.
    std::filesystem::resize_file(program + "pets.l", max_checklist_file_size + 1);
    EXPECT_EQ(run(code::chklist_freq, {"cat", {"cat"}, 0}, "Pets"), "");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Loading "), std::string::npos) << boxes[0];
}

TEST_F(TextAnalysesRun, MissingCommonWordsAreReportedOnceAndShowNothing) {
    std::filesystem::remove(program + "comwords.txt");
    const analysis_source source{"The cat.", {"1 [A]", "The cat."}, 0};
    // Not even the heading is shown when the common words can't be read.
    EXPECT_EQ(run(code::word_abstract, source), "");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("comwords.txt"), std::string::npos) << boxes[0];
    // sent_all needs no common words, so the missing file does not stop it.
    EXPECT_EQ(run(code::sent_all, source), "1 [A]\nThe cat.\n\n");
}

TEST_F(TextAnalysesRun, SearchIgnoresCaseAndAnEmptySearchFindsNothing) {
    // The source's own text is empty, so the sentences can only come from its items. "CATS!" is
    // never listed because no full stop ends it.
    const analysis_source source{"", {"The Cat sat. A dog. CATS!"}, 0};
    EXPECT_EQ(run(code::sent_search, source, "CAT"), "The Cat sat.\n");
    EXPECT_EQ(run(code::sent_search, source, "cat"), "The Cat sat.\n");
    EXPECT_EQ(run(code::sent_search, source, ""), "");
    std::string every_byte;
    for (int b = 1; b < 256; ++b) every_byte += static_cast<char>(b);
    EXPECT_EQ(run(code::sent_search, source, every_byte), "");
    EXPECT_EQ(run(code::sent_search, source, "."), "The Cat sat.\nA dog.\n");
}

// A has apple three times and B once, which together reach the four that make a key word. The
// sentences still come from B only, so none of A's are listed.
TEST_F(TextAnalysesRun, SentKeyTakesItsKeyWordsFromTheWholeDocument) {
    set_para(para::sequence_method, sequence_method::alphabetic);
    j_.push_back(object(1, "A").with_contents("Apple pie. Apple tart. Apple jam. The end."));
    j_.push_back(object(2, "B").with_contents("I like apple. Nothing here."));
    // The source is B alone, where "apple" is found once: the document has it four times.
    EXPECT_EQ(run(code::sent_key, {"I like apple. Nothing here.", {"I like apple. Nothing here."}, 2}), "I like apple.\n");
}

TEST_F(TextAnalysesRun, HyperlinkListsTheFieldsOfTheWholeDocument) {
    set_para(para::sequence_method, sequence_method::alphabetic);
    // Starting from a std::string makes each plus append to text; the visible part comes before
    // the separator and the hidden part after it.
    const std::string field = std::string(1, field_char::open) + "Paris" + field_char::separator + "12" + field_char::close;
    j_.push_back(object(1, "A").with_contents("Go to " + field + " now."));
    j_.push_back(object(2, "B").with_contents("No fields."));
    const std::string shown = run(code::hyperlink, {"No fields.", {"No fields."}, 2});
    EXPECT_NE(shown.find("Paris["), std::string::npos) << shown;
    EXPECT_EQ(shown.find("No fields"), std::string::npos) << shown;
}

// A run that loads the dictionaries itself drops them when done, while a run that finds them
// loaded leaves them to whoever loaded them.
TEST_F(TextAnalysesRun, DictionariesAreDroppedAfterwardsUnlessInUseBefore) {
    testing_support::write_dictionary_files("the\n", "CA t \r\n");
    const analysis_source source{"", {"(Paris) Cat."}, 0};
    EXPECT_EQ(run(code::proper_nouns, source), "Paris\n");
    EXPECT_FALSE(dictionaries_loaded());
    spell_dict_load(1);
    EXPECT_EQ(run(code::spell_error, {"", {"Paris cat the."}, 0}), "paris\n");
    EXPECT_TRUE(dictionaries_loaded());
}

// A code that is not handled returns false before the pane is cleared, so the earlier text must
// survive.
TEST_F(TextAnalysesRun, OtherCodesAreNotTheseAnalyses) {
    memory_pane pane;
    pane.append("kept");
    for (int c : {0, 1, 6, 10, 11, 12, 15, 16, 22, 26, 31, 32, 99})
        EXPECT_FALSE(run_text_analysis(c, pane, {"A b.", {"A b."}, 0}, "")) << c;
    EXPECT_EQ(pane.text(), "kept");
}

}  // namespace
}  // namespace mdr
