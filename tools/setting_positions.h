// Positions in the settings lists ("Pref", "Menu", ...) whose lowest reader is this
// folder, named here once; the keyword's namespace says which list.
#pragma once

namespace mdr {

namespace hint_pref {  // "Hint"
constexpr int no_repeat = 4;  // Tickerbox message - no repeat
}  // namespace hint_pref

}  // namespace mdr
