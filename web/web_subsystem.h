// The web folder's part of the program's subsystem list (frame/subsystems.h).
#pragma once

#include <string>

namespace mdr {

// command_line is the program's; the uninstaller's start ("/u") makes no archive folder.
void register_web(const std::string& command_line = "");
void reset_web();

}  // namespace mdr
