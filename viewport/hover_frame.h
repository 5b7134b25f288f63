// The hover frame: a thin inverted frame around the toolbar or Toolbox cell under the mouse,
// drawn on the frame window and taken away by drawing it once more.
#pragma once

#include "platform/gui/window_id.h"
#include "shell/util/rect.h"

namespace mdr {

// Inverts a one-pixel frame along r (client pixels of window). The window's children cover
// its client area, so the frame is inverted on every child it crosses as well; drawing the
// same frame twice leaves every pixel as it was.
void draw_hover_frame(window_id window, const rect& r);

// Removes the frame window's mouseoveron_ row and inverts its rectangle again; nothing
// without such a row.
void erase_hover_frame();

}  // namespace mdr
