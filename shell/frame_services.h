// Stand-ins for the subsystems the frame needs that are not built yet: the status window
// and the toolbar come up as plain windows of their proper place and size, and the
// uninstaller closes the frame. shell/hooks.h gives them as its members' defaults.
#pragma once

#include "platform/gui/window_id.h"

namespace mdr::stand_in {

// Each creates its window under the frame and records it in its state table.
void create_status_window(window_id frame);
void create_toolbar_window(window_id frame);

// Fit the toolbar and the status window into the frame's client area.
void place_toolbar_window();
void layout_status_bar(int flag);

// Closes the frame.
void uninstall_program(window_id frame);

}  // namespace mdr::stand_in
