// The idea tools as one subsystem: the hooks they answer for the text windows, and what
// their tables keep while the program runs.
#pragma once

namespace mdr {

// Makes the idea tools answer the Object actions' and the text windows' requests.
void register_tools();
void reset_tools();

}  // namespace mdr
