// Positions in the settings lists ("Pref", "Menu", ...) whose lowest reader is this
// folder, named here once; the keyword's namespace says which list.
#pragma once

namespace mdr {

namespace menu_pref {  // "Menu"
constexpr int status_bar = 2;               // Statusbar on
constexpr int scroll_bars = 4;              // Scrollbars on
constexpr int toolbar = 5;                  // Toolbar on
}  // namespace menu_pref

namespace window_pref {  // "Window"
constexpr int dock_width = 5;               // width of the docking area (the Sequencer's column)
constexpr int overview_height = 6;          // height of the docked Overview
constexpr int overview_docked = 7;          // Overview position: 0 floating, 1 docked
}  // namespace window_pref

namespace file_pref {  // "File"
constexpr int level_original_scale = 4;     // display at the original scale on changing Level
constexpr int level_original_position = 5;  // display at the original position on changing Level
}  // namespace file_pref

}  // namespace mdr
