// The Analyzer's Statistics and Syllables: words, sentences, characters and syllables of a
// text, four readability indices, and the text shown with its syllables split by hyphens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tools/analysis_pane.h"

namespace mdr {

struct text_counts {
    std::int64_t words = 0;
    std::int64_t sentences = 0;
    std::int64_t characters = 0;
};

// The splits the syllable rules find in chars (the syllables beyond the first of each word)
// and, when hyphenated is given, chars with "-" at every split.
std::int64_t split_syllables(std::string_view chars, std::string* hyphenated = nullptr);

// The text line by line through the splitter; a last line without its line feed counts too.
// With a pane (the Syllables analysis) each hyphenated line is written to it, yielding now and
// then, and the pass ends when Stop has been pressed; without one it only counts. Gives the
// splits found.
std::int64_t syllable_pass(std::string_view text, analysis_pane* pane);

// The character scan: a word ends at whitespace after a non-blank, a sentence at a word
// ending in "."; a lone separator between blanks is not counted; carriage returns are skipped.
// Shows its progress and yields at most every 50 ms and ends early when Stop has been pressed.
text_counts count_text_statistics(analysis_pane& pane, std::string_view text);

struct statistics_source {
    std::string text;     // the source text, hypertext fields included
    int objects = 1;      // Objects it was gathered from
};

// The Statistics report of the source's plain text into the pane.
void show_statistics(analysis_pane& pane, const statistics_source& source);

}  // namespace mdr
