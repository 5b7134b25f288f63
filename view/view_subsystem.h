// The view's part of the program's subsystem list (frame/subsystems.h).
#pragma once

#include <string>

namespace mdr {

// command_line: what the view opens once it is shown.
void register_view(const std::string& command_line);
void reset_view();

}  // namespace mdr
