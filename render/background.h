// The basic fill the diagram is drawn on.
#pragma once

#include "platform/gui/draw.h"

namespace mdr {

// Fills the target's whole client area with the basic colour (parameter 1). Every fill code
// draws this plain fill until the blends and pictures are drawn.
void draw_background_fill(int code, gui::draw_context& dc);

}  // namespace mdr
