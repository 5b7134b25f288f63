// The editing's part of the program's subsystem list (frame/subsystems.h).
#pragma once

namespace mdr {

void register_editing();
void reset_editing();

}  // namespace mdr
