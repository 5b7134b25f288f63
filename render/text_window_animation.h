// The zoom animation of opening and closing text windows, and the Print dialog's page frame
// on the view.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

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

// While the Print dialog is open and mode is 1: draws the printed page's dotted frame on
// the view and answers it in document units with the pages across and down; otherwise
// (0, 0, 0, 0, 1, 1), drawing nothing. The view's mapping is left as it was found.
hooks::print_frame get_print_preview_frame(int mode);


void register_text_window_animation();

}  // namespace mdr
