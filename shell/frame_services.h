// Stand-ins for the subsystems the frame needs that are not built yet: the status window
// comes up as a plain window of its proper place and size, and the uninstaller closes the
// frame. shell/hooks.h gives them as its members' defaults.
#pragma once

#include "platform/gui/window_id.h"

namespace mdr::stand_in {

// Creates its window under the frame and records it in its state table.
void create_status_window(window_id frame);

// Fits the status window into the frame's client area.
void layout_status_bar(int flag);

// Closes the frame.
void uninstall_program(window_id frame);

}  // namespace mdr::stand_in
