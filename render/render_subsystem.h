// The render's part of the program's subsystem list (frame/subsystems.h).
#pragma once

namespace mdr {

void register_render();
void reset_render();

}  // namespace mdr
