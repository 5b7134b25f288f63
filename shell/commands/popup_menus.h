// Context menus: a menu description shown at a point of the diagram, or a list of captions
// shown at the mouse cursor. Each showing records what it was opened for in
// popup_menu_inst_, and the pick reaches the frame later as a menu command.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/window_id.h"

namespace mdr {

// Shows popup popup_id at document point (x, y) of the view, its right edge at the point;
// items whose caption (without accelerator and " (On)"/" (Off)") is in checked carry a
// mark and read " (On)", those in grayed are grayed. Records (popup_id, int1, int2, texts).
// Nothing is shown for an unknown popup or without a frame window.
void show_popup_menu(int popup_id, int x, int y, int int1, int int2, const std::vector<std::string>& texts,
                     const std::vector<std::string>& checked, const std::vector<std::string>& grayed);

// Shows popup popup_id with its top left corner at client pixel (x, y) of owner, which
// gets the pick as a menu command. Records (popup_id, int1, int2, no texts). Nothing is
// shown for an unknown popup.
void show_window_popup_menu(window_id owner, int popup_id, int x, int y, int int1, int int2);

// Shows captions last first at the cursor, 10 pixels right and down; the k-th shown item
// has id first_id + k - 1 and an empty caption is a separator that keeps its id. Whole
// captions are matched against checked and grayed. Records (first_id, int1, int2, the
// captions in shown order).
void show_list_popup_menu(int int1, int int2, const std::vector<std::string>& checked,
                          const std::vector<std::string>& grayed, const std::vector<std::string>& captions, int first_id);

}  // namespace mdr
