// The Background dialog: the basic fill, its colours and picture, the current level's pattern,
// the drawing sequence and the shadows, applied live while the dialog is open.
#pragma once

#include "platform/gui/window_id.h"

namespace mdr {

// Opens the modeless dialog over parent; nothing when it is open already.
void open_background_dialog(window_id parent);

void register_background_dialog();

}  // namespace mdr
