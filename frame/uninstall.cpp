// Stand-ins for the frame's services until their subsystems are built.
#include "shell/frame_services.h"

#include "platform/gui/windows.h"

namespace mdr::stand_in {

void uninstall_program(window_id frame) { gui::destroy_window(frame); }

}  // namespace mdr::stand_in
