// Stand-ins for the services the frame needs that are not built yet: the uninstaller closes
// the frame. shell/hooks.h gives them as its members' defaults.
#pragma once

#include "platform/gui/window_id.h"

namespace mdr::stand_in {

// Closes the frame.
void uninstall_program(window_id frame);

}  // namespace mdr::stand_in
