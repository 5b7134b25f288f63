// The view-command channel: the table of view commands the view runs for the rest of the
// program, the rule that picks what a command does, and the commands short enough to live here.
#pragma once

#include <cstdint>
#include <optional>

#include "document/view_commands.h"

namespace mdr {

// Runs view command (command, data) now and answers its result: the count for command 1,
// 0 for every other. A command no rule takes becomes an attribute change of the marked
// entities when it names an attribute; otherwise it changes nothing.
long run_view_command(std::int32_t command, std::int32_t data);

// Runs view command (command, data) while the view is open and answers its result; none
// when there is no view window. Folders at or above this one call it directly; those
// below reach it through send_view_command.
std::optional<long> view_command(std::int32_t command, std::int32_t data);

// Makes the view the owner of the view commands: send_view_command runs view_command.
void register_view_command_channel();

}  // namespace mdr
