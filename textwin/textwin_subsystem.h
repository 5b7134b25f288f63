// The text windows' part of the program's subsystem list (frame/subsystems.h).
#pragma once

#include "platform/gui/window_id.h"

namespace mdr {

void register_textwin();
void reset_textwin();
// The dock mode ("Text" #8); at start also at most one floating window style ("Text" #2).
void restore_textwin_settings();
bool save_textwin_settings(window_id frame);

}  // namespace mdr
