// Positions in the settings lists ("Pref", "Menu", ...) whose lowest reader is this
// folder, named here once; the keyword's namespace says which list.
#pragma once

namespace mdr {

namespace file_pref {  // "File"
constexpr int new_file_colour = 1;   // the colour (palette) of a new document
constexpr int new_file_kind = 2;     // the kind of a new document
constexpr int warn_locked = 3;       // warn of a locked file or Level
}  // namespace file_pref

namespace backup_pref {  // "Backup"
constexpr int copy_before_save = 3;  // back up to .bk2 before each Save
}  // namespace backup_pref

}  // namespace mdr
