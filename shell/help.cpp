// The help's routines, answering plainly until the help viewer is built.
#include "shell/help.h"

namespace mdr {

bool do_help_menu_command(int) { return false; }

bool show_help_for_control(long) { return false; }

void quit_help() {}

}  // namespace mdr
