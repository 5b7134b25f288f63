// The compute folder's part of the program's subsystem list (frame/subsystems.h).
#pragma once

namespace mdr {

void register_compute();
void reset_compute();

}  // namespace mdr
