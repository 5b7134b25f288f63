// A kept copy of what a window shows, for windows whose picture is costly to paint: after
// a scroll the copy goes back in shifted, and only the strips it uncovers are painted anew.
#pragma once

#include "platform/gui/window_id.h"

namespace mdr::gui {

// Copies the window's current pixels as its kept picture, in place of an earlier one.
void keep_window_picture(window_id w);

// Puts the kept picture back into the window moved by (dx, dy) pixels; what it leaves
// uncovered keeps its old pixels. False, drawing nothing, when there is no kept picture of
// the window's present size.
bool restore_window_picture(window_id w, int dx, int dy);

// Forgets the kept picture (a window being destroyed, or a picture no longer true).
void drop_window_picture(window_id w);

}  // namespace mdr::gui
