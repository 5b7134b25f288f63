// The idea tools as one subsystem: what their tables keep while the program runs.
#pragma once

namespace mdr {

// Makes the checklist tools answer the Object actions' requests.
void register_tools();
void reset_tools();

}  // namespace mdr
