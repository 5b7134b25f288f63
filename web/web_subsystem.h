// The web folder's part of the program's subsystem list (frame/subsystems.h).
#pragma once

namespace mdr {

void register_web();
// At a normal start, once the settings are read: the per-user archive folder.
void prepare_web_archive();
void reset_web();

}  // namespace mdr
