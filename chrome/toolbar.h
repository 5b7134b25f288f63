// The toolbar window along the top of the frame: the buttons of the current style, the
// palette with the current colour and the switch between its halves; clicks run commands
// and pick colours, and the mouse resting on an item gets a hover frame and a tooltip.
#pragma once

#include "platform/gui/events.h"
#include "platform/gui/window_id.h"

namespace mdr {

// Loads the user-defined styles and creates the toolbar under parent.
void create_toolbar_window(window_id parent);
// Fits the toolbar along the top of the frame ("Menu" #5 on), or hides it in one pixel.
void place_toolbar_window();
// Buttons follow the enabled state of their menu items; the Lock button is repainted.
void update_toolbar_buttons();

gui::result win_toolbar_eh(window_id w, const gui::event& e);

}  // namespace mdr
