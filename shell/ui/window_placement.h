// Keeping a child window inside its parent's client area and clear of the left column.
#pragma once

#include "platform/gui/window_id.h"

namespace mdr {

// Pulls a child window (never the frame) back inside its parent: an overhang of less than
// 100 pixels at the right or bottom is taken back, then the window moves right of the
// Sequencer panel (when open) and at least 30 pixels down; when it cannot fit there, at
// least to (0, 0). Always succeeds; a window without a parent stays where it is.
void keep_window_inside_parent(window_id w);

}  // namespace mdr
