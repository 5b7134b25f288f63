// Positions in the settings lists ("Pref", "Menu", ...) whose lowest reader is this
// folder, named here once; the keyword's namespace says which list.
#pragma once

namespace mdr {

namespace menu_pref {  // "Menu"
constexpr int tooltips = 6;  // Tooltip on
}  // namespace menu_pref

namespace hint_pref {  // "Hint"
constexpr int ticker_colour = 1;  // Tickerbox text colour
}  // namespace hint_pref

}  // namespace mdr
