// Positions in the settings lists ("Pref", "Menu", ...) whose lowest reader is this
// folder, named here once; the keyword's namespace says which list.
#pragma once

namespace mdr {

namespace pref {  // "Pref"
constexpr int warn_closed_loop = 1;      // warn of closed loop creation
constexpr int shape_gravity = 2;         // Shape has Gravity effect
constexpr int textbox_close_after = 6;   // Textbox to close after
constexpr int crosshair = 8;             // Show Crosshair while dragging
constexpr int auto_scroll = 9;           // Scroll when dragging near window margin
constexpr int margin_click_scroll = 11;  // Scroll when clicking on window margin
}  // namespace pref

namespace menu_pref {  // "Menu"
constexpr int id_delimiter = 3;          // Delimiter for Multiple IDs
constexpr int label_new_link = 12;       // Enter Label while creating Link
}  // namespace menu_pref

}  // namespace mdr
