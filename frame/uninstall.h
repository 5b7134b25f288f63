// The uninstaller, run when the program starts with "/u": after the user's Yes it removes
// what the desktop registration wrote and the settings file, and the program's per-user
// folders that are left empty, never the program's own files nor the user's; either way it
// ends the program by closing the frame.
#pragma once

#include "platform/gui/window_id.h"

namespace mdr {

void uninstall_program(window_id frame);

}  // namespace mdr
