// The levels' part of the program's subsystem list (frame/subsystems.h).
#pragma once

namespace mdr {

void register_levels();
void reset_levels();

}  // namespace mdr
