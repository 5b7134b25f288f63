// The user's Desktop folder, as the XDG user folders name it.
#pragma once

#include <string>

namespace mdr {

// XDG_DESKTOP_DIR from user-dirs.dirs in the XDG config folder ("$HOME/..." or an absolute
// folder), else <home>/Desktop. Neither tests nor makes the folder. Empty when there is no
// home folder.
std::string desktop_folder();

}  // namespace mdr
