// Positions in the settings lists ("Pref", "Menu", ...) whose lowest reader is this
// folder, named here once; the keyword's namespace says which list.
#pragma once

namespace mdr {

namespace pref {  // "Pref"
constexpr int auto_overview = 14;  // Overview Window auto open/close
}  // namespace pref

namespace backup_pref {  // "Backup"
constexpr int interval = 2;        // Backup to .bak frequency
}  // namespace backup_pref

namespace cipher_pref {  // "CipherStart"
constexpr int start_value = 1;     // the older cipher's start value
}  // namespace cipher_pref

}  // namespace mdr
