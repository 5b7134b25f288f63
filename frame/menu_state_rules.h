// The main menu's states, refreshed as it opens: captions with " (On)"/" (Off)", check marks
// and gray states computed from the document, the selection, the clipboard, the undo queue
// and the open windows.
#pragma once

#include <cstdint>
#include <vector>

namespace mdr {

void refresh_main_menu_states();
// Grays the Connect items that do not fit the number of marked Objects.
void set_connect_items_by_count(const std::vector<std::uint16_t>& marked_refs);
// Installs the refresh as the menu's update routine.
void register_menu_state_rules();

}  // namespace mdr
