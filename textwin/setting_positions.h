// Positions in the settings lists ("Pref", "Menu", ...) whose lowest reader is this
// folder, named here once; the keyword's namespace says which list.
#pragma once

namespace mdr {

namespace text_pref {  // "Text"
constexpr int floating_windows = 2;  // Opening Floating Textwindows
constexpr int animate = 7;           // Animate text windows upon opening/closing
constexpr int dock_mode = 8;         // the text windows' dock mode
}  // namespace text_pref

}  // namespace mdr
