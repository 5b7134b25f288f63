// Two window-system services: giving a window the focus without failing (the GUI layer's),
// and a mouse click at the cursor (the view's keys', registered; until then nothing).
#pragma once

#include <functional>

#include "platform/gui/window_id.h"

namespace mdr {

// Gives win the keyboard focus (the GUI layer's focus); any error, such as a window
// that is gone, is ignored.
void set_focus_quietly(window_id win);

// Button 1 clicks the left button, 2 the right one, at the cursor; any other button
// clicks nothing and returns false.
bool simulate_mouse_click(int button);

}  // namespace mdr

