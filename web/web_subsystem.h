// The web folder's part of the program's subsystem list (frame/subsystems.h).
#pragma once

namespace mdr {

void register_web();
void reset_web();

}  // namespace mdr
