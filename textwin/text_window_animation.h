// The zoom animation of opening and closing text windows.
#pragma once

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "viewport/hooks.h"

namespace mdr {

// Plays the zooming rectangle between point `from` of the view and the text window's
// rectangle r (client pixels of the frame), growing when opening, shrinking when closing.
// Nothing when the preference is off, when a closing window leaves docked windows, or
// within 500 ms of the last animation.
void animate_text_window(gui::point from, const gui::screen_rect& r, bool opening);

// Forgets when the last animation ran (tests, a new run).
void reset_text_window_animation();

}  // namespace mdr
