// Positions in the settings lists ("Pref", "Menu", ...) whose lowest reader is this
// folder, named here once; the keyword's namespace says which list.
#pragma once

namespace mdr {

namespace pref {  // "Pref"
constexpr int warn_duplicate_id = 3;  // warn of duplicate ID creation
}  // namespace pref

}  // namespace mdr
