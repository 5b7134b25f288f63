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
