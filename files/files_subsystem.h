// The files' part of the program's subsystem list (frame/subsystems.h).
#pragma once

#include "platform/gui/window_id.h"

namespace mdr {

void register_files();
void reset_files();
// The recent files: read at start; written at close, where a failure ends the saving.
void restore_files_settings();
bool save_files_settings(window_id frame);

}  // namespace mdr
