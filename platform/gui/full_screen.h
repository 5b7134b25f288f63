// A frame shown over the whole of its screen, as a slideshow shows the view.
#pragma once

#include "platform/gui/window_id.h"

namespace mdr::gui {

// Shows the frame over the whole of its screen, without title or menu bar, or back as it
// was before; other windows are ignored.
void set_full_screen(window_id frame, bool on);
bool is_full_screen(window_id frame);

}  // namespace mdr::gui
