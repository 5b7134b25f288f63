// Placeholder until the sentence and word analyses land.
#include "tools/text_analyses.h"

namespace mdr {

bool run_text_analysis(int, analysis_pane&, const analysis_source&, const std::string&) { return false; }

}  // namespace mdr
