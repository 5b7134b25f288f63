// Positions in the settings lists ("Pref", "Menu", ...) whose lowest reader is this
// folder, named here once; the keyword's namespace says which list.
#pragma once

namespace mdr {

namespace pref {  // "Pref"
constexpr int blink_frequency = 5;     // Object Blink Frequency
constexpr int blink_sound = 12;        // Object Blink Sound
constexpr int annotation_method = 16;  // Annotation method
}  // namespace pref

namespace menu_pref {  // "Menu"
constexpr int status_line_shows = 7;   // what the status line shows of the mouse position
constexpr int save_toolbox = 11;       // Save Toolbox Status
}  // namespace menu_pref

namespace file_pref {  // "File"
constexpr int start_document = 6;      // which file opens at start
}  // namespace file_pref

}  // namespace mdr
