// Other programs of the desktop: found on the search path and started with an argument
// list, never through a shell, so no text of ours is ever read as a command.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mdr {

// The full name of the program called name on the search path ($PATH); none when no
// executable of that name is there. A name with a "/" is not looked up.
std::optional<std::string> find_program(std::string_view name);

// Starts program with args, not waiting for it; false when it could not be started.
bool start_program_detached(const std::string& program, const std::vector<std::string>& args);

}  // namespace mdr
