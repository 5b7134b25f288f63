// The program's one name: the toolkit's application name, the prefix of its messages on
// stderr, and the name of its settings, data and temporary folders.
#pragma once

#include <string_view>

namespace mdr {

inline constexpr std::string_view application_name = "mindara2003";

}  // namespace mdr
