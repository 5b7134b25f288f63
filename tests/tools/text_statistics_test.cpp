// Statistics and Syllables: the character scan's counts, the syllable rules, the report's
// indices and number formats, and Stop ending a scan or a Syllables display early.
#include "tools/text_statistics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "shell/util/strings.h"

namespace mdr {
namespace {

// The blank or line feed that ends a word is not counted, so "The cat sat." has 12 bytes but 10
// characters. The scan also adds a blank of its own after a text that isn't empty, to end the last
// word. Where no word is open that blank counts too: three blanks give 4, and the two lines of
// "one." and "two." give 4 + 4 + 1 = 9.
TEST(TextStatistics, CharacterScanCounts) {
    struct row {
        std::string text;
        std::int64_t words, sentences, characters;
    };
    const row rows[] = {
        {"The cat sat.", 3, 1, 10},
        {"", 0, 0, 0},
        {"one two three", 3, 0, 11},
        {"word  next", 2, 0, 9},          // the second blank counts as a character
        {"a - b", 2, 0, 3},                // a lone separator between blanks is not counted
        {"one.\r\ntwo.\r\n", 2, 2, 9},     // carriage returns skipped, line feeds end words
        {"Why? Yes! No.", 3, 1, 11},       // only the full stop ends a sentence
        {"   ", 0, 0, 4},
    };
    for (const row& r : rows) {
        memory_pane pane;
        const text_counts c = count_text_statistics(pane, r.text);
        EXPECT_EQ(c.words, r.words) << r.text;
        EXPECT_EQ(c.sentences, r.sentences) << r.text;
        EXPECT_EQ(c.characters, r.characters) << r.text;
    }
}

// The number is that of the hyphens put in, not of the syllables: "table" has one split and two
// syllables. Case matters to the rules, as "tabLE" and "tabLe" break at different places.
TEST(TextStatistics, SyllableRules) {
    struct row {
        std::string word, hyphenated;
        std::int64_t splits;
    };
    const row rows[] = {
        {"table", "ta-ble", 1},   {"syllable", "syl-la-ble", 2}, {"make", "make", 0},
        {"here", "here", 0},      {"once", "once", 0},           {"dance", "dance", 0},
        {"able", "a-ble", 1},     {"tabLE", "ta-bLE", 1},        {"Table", "Ta-ble", 1},
        {"tabLe", "tab-Le", 1},   {"tickle", "tickle", 0},       {"12, 3.4 -- !?", "12, 3.4 -- !?", 0},
        {"a table\n", "a ta-ble\n", 1},  // splits never cross the blank
    };
    for (const row& r : rows) {
        // A fresh string for each row, so that it holds the output of one word only.
        std::string out;
        EXPECT_EQ(split_syllables(r.word, &out), r.splits) << r.word;
        EXPECT_EQ(out, r.hyphenated) << r.word;
    }
}

TEST(TextStatistics, SyllablesShowsEveryLineHyphenated) {
    memory_pane pane;
    // The result is the sum over all lines: 1 for "table", 2 for "syllable" and 0 for "once".
    EXPECT_EQ(syllable_pass("A table\nsyllable once\n", &pane), 3);
    EXPECT_EQ(pane.text(), "A ta-ble\nsyl-la-ble once\n");
    memory_pane last;
    // A last line without a line feed is still split and shown, and no line feed is added to it.
    EXPECT_EQ(syllable_pass("no feed: table", &last), 1);
    EXPECT_EQ(last.text(), "no feed: ta-ble");
    // Without a pane the pass only counts.
    EXPECT_EQ(syllable_pass("table\ntable", nullptr), 2);
}

// Syllables are words plus splits, here 3 + 0. The reading ease is 206.835 - 84.6 * 1 - 1.015 * 3
// = 119.19, so the index is not held to the 0-100 its label names, and grade levels may be
// negative. The blanks after 3.00 and before 119.2 come from fields six characters wide.
TEST(TextStatistics, ReportOfASentence) {
    memory_pane pane;
    show_statistics(pane, {"The cat sat.", 1});
    EXPECT_EQ(pane.text(),
              "Number of Objects = 1\n"
              "Number of Sentences = 1\n"
              "Number of Words = 3\n"
              "Words per Sentences = 3.00  \n"
              "Number of Syllables = 3\n"
              "Number of Characters = 10\n"
              "Chars per Word = 3.33  \n"
              "Number of Bytes = 12\n"
              "Reading Ease Index (0-100) =  119.2\n"
              "Grade Level Index (syllables) = -2.6\n"
              "Automated Readability Index (Grade Level) = -4.2\n"
              "Grade Level Index (letters) = -6.2\n");
}

// The value after " = " on the line that starts with label.
double report_value(const std::string& report, const std::string& label) {
    const std::size_t at = report.find(label + " = ");
    EXPECT_NE(at, std::string::npos) << label;
    // The 3 steps over " = ". std::stod skips blanks before the number and stops at the first
    // character after it, so the padding does no harm.
    return std::stod(report.substr(at + label.size() + 3));
}

TEST(TextStatistics, IndicesFollowTheirFormulasOverThePrintedCounts) {
    const std::string text =
        "Reading a table of syllables is a considerable labour. The committee met on Monday "
        "and decided nothing at all; everyone went home, tired and hungry. Analysis continues\n"
        "tomorrow with another memorable session.";
    memory_pane pane;
    show_statistics(pane, {text, 4});
    const std::string& r = pane.text();
    EXPECT_EQ(report_value(r, "Number of Objects"), 4);
    // The ratios are worked out again from the printed counts, which are exact, and not read from
    // the report, where they are rounded to two decimals. The indices are built on the unrounded
    // ratios.
    const double s = report_value(r, "Number of Sentences");
    const double w = report_value(r, "Number of Words");
    const double y = report_value(r, "Number of Syllables");
    const double c = report_value(r, "Number of Characters");
    EXPECT_EQ(s, 3);
    EXPECT_EQ(w, 32);
    // Each word counts as at least one syllable, so a single split anywhere makes this strictly
    // greater.
    EXPECT_GT(y, w);
    const double wps = w / s, cpw = c / w, spw = y / w;
    // Uses the same number formats as the report, so that rounding and padding agree and whole
    // lines can be compared as text.
    const auto line = [](const char* label, const char* item, double v) {
        return std::string(label) + " = " + format_real(item, v) + "\n";
    };
    EXPECT_NE(r.find(line("Words per Sentences", "-6.2", wps)), std::string::npos) << r;
    EXPECT_NE(r.find(line("Chars per Word", "-6.2", cpw)), std::string::npos) << r;
    EXPECT_NE(r.find(line("Reading Ease Index (0-100)", "6.1", 206.835 - 84.6 * spw - 1.015 * wps)), std::string::npos) << r;
    EXPECT_NE(r.find(line("Grade Level Index (syllables)", "4.1", 0.39 * wps + 11.8 * spw - 15.59)), std::string::npos) << r;
    EXPECT_NE(r.find(line("Automated Readability Index (Grade Level)", "4.1", 4.71 * cpw + 0.5 * wps - 21.43)), std::string::npos) << r;
    EXPECT_NE(r.find(line("Grade Level Index (letters)", "4.1", 5.89 * cpw - 30 / wps - 15.8)), std::string::npos) << r;
    EXPECT_EQ(report_value(r, "Number of Bytes"), static_cast<double>(text.size()));
}

// The scan finds no sentence in this text, but the report takes it as one, which keeps the words
// per sentence from dividing by zero.
TEST(TextStatistics, NoFullStopCountsOneSentence) {
    memory_pane pane;
    show_statistics(pane, {"one two three", 1});
    EXPECT_NE(pane.text().find("Number of Sentences = 1\n"), std::string::npos);
    EXPECT_NE(pane.text().find("Words per Sentences = 3.00  \n"), std::string::npos);
}

// Three blanks have characters but no words, so it is the word count that decides. The ratios per
// word would divide by zero, and this line replaces the whole report. The old text must be gone as
// well.
TEST(TextStatistics, WordlessTextAndProgressDisplayLeaveOneLine) {
    for (const char* text : {"", "   ", "\r\n\r\n"}) {
        memory_pane pane;
        pane.append("old result");
        show_statistics(pane, {text, 1});
        EXPECT_EQ(pane.text(), "No text to analyze.  No. of Words=0\n") << text;
    }
}

// Only "The cat sat." may be measured: 3 words, 12 bytes and no splits. If the hidden "syllable"
// were read, its two splits would raise the syllables to 5. The literal is cut into pieces because
// a hex escape takes in every hex digit that follows, so "\x0b" would otherwise swallow the "ca"
// of cat.
TEST(TextStatistics, HiddenPartsOfFieldsAddNoSyllables) {
    // "syllable" is the field's hidden extension, "cat" what the reader sees.
    const std::string text = "The \x0b" "cat\x0e" "01syllable\x0f sat.";
    memory_pane pane;
    show_statistics(pane, {text, 1});
    EXPECT_NE(pane.text().find("Number of Words = 3\n"), std::string::npos) << pane.text();
    EXPECT_NE(pane.text().find("Number of Syllables = 3\n"), std::string::npos) << pane.text();
    EXPECT_NE(pane.text().find("Number of Bytes = 12\n"), std::string::npos) << pane.text();
}

TEST(TextStatistics, StopEndsTheScanAndTheSyllablesEarly) {
    // The scan yields after its first character, so only "a" is counted before it stops.
    memory_pane stop_first(1);
    const text_counts c = count_text_statistics(stop_first, "abc def ghi.");
    EXPECT_EQ(c.characters, 1);
    EXPECT_EQ(c.words, 1);  // the final blank still ends the word begun
    EXPECT_EQ(stop_first.yields(), 1);

    // The syllable pass yields after a line, so the first line is shown complete and the result
    // covers that line alone.
    memory_pane stop_lines(1);
    EXPECT_EQ(syllable_pass("table\ntable\ntable\n", &stop_lines), 1);
    EXPECT_EQ(stop_lines.text(), "ta-ble\n");

    // Without Stop a long scan runs to its end.
    std::string big;
    // 100000 characters, so a scan with a hidden limit below that would return too few words.
    for (int i = 0; i < 20000; ++i) big += "word ";
    memory_pane run;
    EXPECT_EQ(count_text_statistics(run, big).words, 20000);
}

}  // namespace
}  // namespace mdr
