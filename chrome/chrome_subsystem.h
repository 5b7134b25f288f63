// The chrome's part of the program's subsystem list (frame/subsystems.h).
#pragma once

#include "platform/gui/window_id.h"

namespace mdr {

void register_chrome();
void reset_chrome();
// The toolbar style ("Menu" #1).
void restore_chrome_settings();
bool save_chrome_settings(window_id frame);

}  // namespace mdr
