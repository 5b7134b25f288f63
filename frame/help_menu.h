// The Help menu's commands.
#pragma once

namespace mdr {

// Carries out a command of the Help menu; false for any other tag, leaving it to the
// frame's next rule.
bool do_help_menu_command(int tag);

}  // namespace mdr
