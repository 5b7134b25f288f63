// The uninstaller, closing the frame until it is built.
#include "frame/uninstall.h"

#include "platform/gui/windows.h"

namespace mdr {

void uninstall_program(window_id frame) { gui::destroy_window(frame); }

}  // namespace mdr
