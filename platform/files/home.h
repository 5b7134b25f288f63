// The user's home folder, for the per-user settings and data folders.
#pragma once

#include <string>

namespace mdr {

// $HOME when it is absolute, else the account's home from the password database; empty
// when neither names an absolute folder.
std::string home_folder();

}  // namespace mdr
