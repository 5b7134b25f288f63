// The main menu's states, refreshed as it opens: captions with " (On)"/" (Off)", check marks
// and gray states computed from the document, the selection, the clipboard, the undo queue
// and the open windows.
#pragma once

#include <cstdint>
#include <vector>

namespace mdr {

// Every rule in order, from the program's current state; keeps no state of its own.
void refresh_main_menu_states();
// The refresh, then, while a text window has the keyboard focus, the text commands enabled
// and the diagram commands grayed. The menu's update routine.
void update_menu_states();
// Grays the Connect items that do not fit the number of marked Objects.
void set_connect_items_by_count(const std::vector<std::uint16_t>& marked_refs);
// Installs the refresh as the menu's update routine.
void register_menu_state_rules();

}  // namespace mdr
