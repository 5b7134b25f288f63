// Ending the blink highlight of an Object whose display value has fallen to zero or below.
#pragma once

#include <cstdint>

namespace mdr {

// Ends the blink highlight of Object ref when its display value does not read as a number
// above 0, repainting the Object; an Object without a display value keeps its highlight.
void stop_blink_unless_positive(std::uint16_t ref);

}  // namespace mdr
