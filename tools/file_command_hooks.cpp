// The frame's file commands' hook: the one instance.
#include "tools/file_command_hooks.h"

namespace mdr::hooks {

file_command_hooks file_commands;

}  // namespace mdr::hooks
