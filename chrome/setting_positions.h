// Positions in the settings lists ("Pref", "Menu", ...) whose lowest reader is this
// folder, named here once; the keyword's namespace says which list.
#pragma once

namespace mdr {

namespace menu_pref {  // "Menu"
constexpr int toolbar_style = 1;   // the toolbar's style
constexpr int toolbox_open = 8;    // the Toolbox is open
constexpr int palette_shown = 10;  // which palette the toolbar shows (1..3)
}  // namespace menu_pref

namespace hint_pref {  // "Hint"
constexpr int ticker_speed = 2;    // Tickerbox speed
constexpr int ticker_ratio = 6;    // the ticker's share of the status line, percent
}  // namespace hint_pref

}  // namespace mdr
