// The Analyzer's sentence and word analyses: sentence lists, clauses, proper nouns,
// numerics, hyperlinks, spelling errors, important words and the checklist analyses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/analysis_pane.h"

namespace mdr {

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
