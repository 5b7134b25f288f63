// Placeholder until title case is built.
#include "textwin/title_case.h"

namespace mdr {

std::string convert_to_title(const std::string& text) { return text; }
std::string title_case_with(const std::string& text, const std::string&) { return text; }

}  // namespace mdr
