// The user's Desktop and Documents folders, as the XDG user folders name them.
#pragma once

#include <string>

namespace mdr {

// XDG_DESKTOP_DIR from user-dirs.dirs in the XDG config folder ("$HOME/..." or an absolute
// folder), else <home>/Desktop. Neither tests nor makes the folder. Empty when there is no
// home folder.
std::string desktop_folder();

// XDG_DOCUMENTS_DIR from the same file when it names an existing folder, else the home
// folder itself (where the desktop puts documents without that folder). Empty when there
// is no home folder.
std::string documents_folder();

}  // namespace mdr
