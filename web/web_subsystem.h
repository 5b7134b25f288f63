// The web folder's part of the program's subsystem list (frame/subsystems.h).
#pragma once

#include <string_view>

namespace mdr {

// The per-user archive folder's name inside the per-user data folder.
inline constexpr std::string_view web_archive_folder = "url";

void register_web();
// At a normal start, once the settings are read: the per-user archive folder.
void prepare_web_archive();
void reset_web();

}  // namespace mdr
