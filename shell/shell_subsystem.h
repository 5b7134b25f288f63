// The shell's part of the program's subsystem list (frame/subsystems.h).
#pragma once

namespace mdr {

// Empties the window and mark tables, the menu states, the error log and the dialogs'
// remembered places.
void reset_shell();

}  // namespace mdr
