// Making a folder with every missing folder above it, private to the user.
#pragma once

#include <string>

namespace mdr {

// Creates folder and each missing folder above it with mode 0700 (folders that exist keep
// theirs). Raises numbered_error 7000 + errno when one cannot be made, 7000 + ENOTDIR when
// a part of the name is not a folder. Folders made before the failure stay.
void make_private_folders(const std::string& folder);

}  // namespace mdr
