// The hover frame of the frame window's chrome (a Toolbox or toolbar cell under the mouse):
// an inverted outline, so that drawing it twice removes it.
#pragma once

#include "platform/gui/window_id.h"
#include "shell/rect.h"

namespace mdr {

// Inverts the outline of r (frame client pixels) on the frame and on every window covering
// it there, so it shows whichever window lies on top. Nothing for a dead window.
void draw_hover_frame(window_id frame, const rect& r);

}  // namespace mdr
