// The windows that cover a window on screen: its visible descendants. Drawing meant to show
// over a parent (an inverted frame) is repeated on each of them, as children hide what is
// drawn on the parent's own surface.
#pragma once

#include <vector>

#include "platform/gui/window_id.h"

namespace mdr::gui {

struct covering_window {
    window_id win = no_window;
    int x = 0, y = 0;  // its client origin in w's client pixels
};

// Parents before their children; empty for a dead window.
std::vector<covering_window> windows_covering(window_id w);

}  // namespace mdr::gui
