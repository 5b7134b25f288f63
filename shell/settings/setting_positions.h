// Positions in the settings lists ("Pref", "Menu", ...) whose lowest reader is this
// folder, named here once; the keyword's namespace says which list.
#pragma once

namespace mdr {

namespace pref {  // "Pref"
constexpr int max_undo_steps = 7;     // Max Undo steps (10 + 10 x choice)
constexpr int dialogs_extended = 15;  // dialog boxes always extended
}  // namespace pref

namespace text_pref {  // "Text"
constexpr int window_type = 1;        // the default text window type (Action)
}  // namespace text_pref

}  // namespace mdr
