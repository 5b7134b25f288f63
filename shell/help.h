// The help: the Help menu's commands, help for a dialog's control, and the help viewer's
// end. The help viewer is not built yet; each routine gives the plain answer until it is.
#pragma once

namespace mdr {

// Takes a command of the Help menu; false when the tag is not one of its items. Nothing is
// taken yet.
bool do_help_menu_command(int tag);

// Shows the help of the dialog control under F1; false when there is none, leaving F1 to
// the dialog. None is shown yet.
bool show_help_for_control(long control);

// Closes the help viewer as the program ends. Nothing is open yet.
void quit_help();

}  // namespace mdr
