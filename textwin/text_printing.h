// The printing of texts. The finished printing hands any plain or rich text to the desktop's
// print command through a temporary file; until it is built, nothing is printed.
#pragma once

#include <string>

namespace mdr {

// Prints text, plain or RTF; errors are reported, never returned.
void print_text(const std::string& text);

}  // namespace mdr
