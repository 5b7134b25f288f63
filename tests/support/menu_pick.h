// A pick of a main-menu item as the frame gets it from the menu bar or an accelerator: the
// frame's dispatch, which hands it to the focused text window before its own rules.
#pragma once

#include "frame/frame.h"
#include "platform/gui/events.h"

namespace mdr::testing_support {

inline gui::result pick_menu_item(window_id frame, int tag) {
    gui::event e;
    e.kind = gui::event_kind::menu;
    e.tag = tag;
    return task_win_eh(frame, e);
}

}  // namespace mdr::testing_support
