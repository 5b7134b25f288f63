// A modeless dialog that lives inside another window as a plain child: no caption, no
// decorations, moved with move_window in the parent's client pixels.
#pragma once

#include "platform/gui/window_id.h"

namespace mdr::gui {

// Takes the dialog out of its own top-level window into parent's client area, with a thin
// border. Nothing when either window is gone.
void dock_dialog(window_id dlg, window_id parent);

}  // namespace mdr::gui
