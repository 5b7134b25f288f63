// The Analyzer, doing nothing until it is built.
#include "textwin/analyzer.h"

namespace mdr {

void analyzer_entry(window_id, std::uint16_t) {}

}  // namespace mdr
