// The view-command channel: the table of view commands the view runs for the rest of the
// program, the rule that picks what a command does, and the commands short enough to live here.
#pragma once

#include <cstdint>

#include "document/view_commands.h"

namespace mdr {

// Runs view command (command, data) now and answers its result: the count for command 1,
// 0 for every other. A command no rule takes becomes an attribute change of the marked
// entities when it names an attribute; otherwise it changes nothing.
long run_view_command(std::int32_t command, std::int32_t data);

// Makes the view the owner of the view commands: send_view_command sends the user event
// (message = command, wparam = data) to the view window, whose handler runs it.
void register_view_command_channel();

}  // namespace mdr
