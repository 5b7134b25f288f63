// Stand-ins for the subsystems the frame needs that are not built yet: the toolbar comes
// up as a plain window of its proper place and size, and the uninstaller closes the frame. shell/hooks.h gives them as its members' defaults.
#pragma once

#include "platform/gui/window_id.h"

namespace mdr::stand_in {

// Creates the toolbar under the frame and records it in its state table.
void create_toolbar_window(window_id frame);

// Fits the toolbar into the frame's client area.
void place_toolbar_window();

// Closes the frame.
void uninstall_program(window_id frame);

}  // namespace mdr::stand_in
