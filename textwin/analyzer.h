// The Analyzer. The idea tools are not built yet (their folder holds no code), so it stands
// beside the text windows that open it, and does nothing until it is.
#pragma once

#include <cstdint>

#include "platform/gui/window_id.h"

namespace mdr {

// Opens the Analyzer over frame on the text of Object ref, or the whole document for 0.
void analyzer_entry(window_id frame, std::uint16_t ref);

}  // namespace mdr
