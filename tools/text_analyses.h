// The Analyzer's sentence and word analyses: sentence lists, clauses, proper nouns,
// numerics, hyperlinks, spelling errors, important words and the checklist analyses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/analysis_pane.h"

namespace mdr {

// The codes of the analyses, as the list's rows carry them.
namespace analysis_code {
constexpr int all_text = 1;
constexpr int sent_all = 4;
constexpr int clauses = 5;
constexpr int syllables = 6;
constexpr int word_abstract = 7;
constexpr int hyperlink = 8;
constexpr int spell_error = 9;
constexpr int statistics = 10;
constexpr int word_freq = 11;
constexpr int word_length = 12;
constexpr int chklist_freq = 13;
constexpr int chklist_words = 14;
constexpr int links = 15;
constexpr int causes_and_effects = 16;
constexpr int sent_first = 19;
constexpr int proper_nouns = 20;
constexpr int numerics = 21;
constexpr int sent_key = 23;  // also the item code of Sent:Search: sentences with a key word
constexpr int sent_rep_words = 24;
constexpr int sent_search = 25;
constexpr int links_with_labels = 26;
constexpr int colors = 31;
constexpr int levels = 32;
}  // namespace analysis_code

// The Analyzer's current source.
struct analysis_source {
    std::string text;                // the whole source text
    std::vector<std::string> items;  // heading, text, heading, text ... for the whole document; the text alone for one Object
    std::uint16_t ref = 0;           // the source Object, 0 for the whole document
};

// Runs the analysis with this code (4, 5, 7, 8, 9, 13, 14, 19, 20, 21, 23, 24 or 25) into
// the pane; search is the text of the Search (or Checklist) box. False for any other code.
bool run_text_analysis(int code, analysis_pane& pane, const analysis_source& source, const std::string& search);

}  // namespace mdr
