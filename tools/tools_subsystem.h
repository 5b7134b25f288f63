// The idea tools as one subsystem: what their tables keep while the program runs.
#pragma once

namespace mdr {

void reset_tools();

}  // namespace mdr
