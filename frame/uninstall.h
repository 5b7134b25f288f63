// The uninstaller, run when the program starts with "/u". Not built yet: it closes the
// frame, which ends the program as the uninstaller does, until it is.
#pragma once

#include "platform/gui/window_id.h"

namespace mdr {

// Removes the program's registrations and ends the program by closing the frame.
void uninstall_program(window_id frame);

}  // namespace mdr
