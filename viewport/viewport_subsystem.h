// The viewport's part of the program's subsystem list (frame/subsystems.h).
#pragma once

namespace mdr {

void register_viewport();
void reset_viewport();

}  // namespace mdr
