// The Font dialog that changes the document's five font slots (document/slot_fonts).
#pragma once

#include "platform/gui/draw.h"
#include "platform/gui/events.h"
#include "platform/gui/window_id.h"

namespace mdr {

// The Fonts command: the Font dialog over window; on OK the document is changed and the
// view repainted.
void open_font_dialog(window_id window);
gui::result dlg_font_eh(window_id dlg, const gui::event& e);

}  // namespace mdr
