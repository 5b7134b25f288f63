// The shell's part of the program's subsystem list (frame/subsystems.h).
#pragma once

namespace mdr {

// Registers the shell's own owners of the base's hooks: the sound player.
void register_shell();

// Empties the window and mark tables, the menu states, the error log, the dialogs'
// remembered places and the help topic last shown.
void reset_shell();

}  // namespace mdr
