// The Analyzer's list of analyses, its source text (the whole document or one Object) and
// the dispatcher that runs an analysis by its code into a result pane.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "tools/analysis_pane.h"
#include "tools/text_analyses.h"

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
constexpr int sent_key = 23;
constexpr int sent_rep_words = 24;
constexpr int sent_search = 25;
constexpr int links_with_labels = 26;
constexpr int colors = 31;
constexpr int levels = 32;
}  // namespace analysis_code

// Whether an analysis takes the Search box's text: kind 13 enables the box, 12 disables it.
namespace analysis_kind {
constexpr int no_search = 12;
constexpr int search = 13;
}  // namespace analysis_kind

// One entry of the Analyzer's list, in list order.
struct analysis_row {
    int index;
    std::string_view name;
    int code;
    int kind;
    std::string_view description;
};
std::span<const analysis_row> analysis_rows();

// The source of ref: its plain text alone; for 0, and for an Object that is gone, the whole
// document: the sequence recomputed, then each sequenced Object's outline heading and text.
analysis_source build_analysis_source(std::uint16_t ref);

// Clears the pane and runs the analysis of code over the source into it; search is the
// Search (or Checklist) box's text. Any other code leaves the pane empty.
void run_analysis(int code, analysis_pane& pane, const analysis_source& source, const std::string& search);

}  // namespace mdr
