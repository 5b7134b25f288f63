// What a user does to a dialog's controls, sent as the dialog's own reports would arrive.
#pragma once

#include <string_view>

#include "platform/gui/dialogs.h"
#include "platform/gui/windows.h"

namespace mdr::testing_support {

// A pick in a list or combo box: the selection, then the control's report.
inline void pick_list_item(window_id dlg, int list, int pos) {
    gui::set_list_selection(dlg, list, pos);
    gui::event e;
    e.kind = gui::event_kind::control;
    e.control_id = list;
    e.notify = gui::notify_code::selection_changed;
    gui::send_event(dlg, e);
}

// Typing into an edit or an editable combo box: its new text, then the control's report.
inline void type_in_control(window_id dlg, int id, std::string_view text, int notify = gui::notify_code::edit_changed) {
    gui::set_control_text(dlg, id, text);
    gui::event e;
    e.kind = gui::event_kind::control;
    e.control_id = id;
    e.notify = notify;
    gui::send_event(dlg, e);
}

// One turn of a window's timer.
inline void timer_tick(window_id w, int timer_id) {
    gui::event e;
    e.kind = gui::event_kind::timer;
    e.timer_id = timer_id;
    gui::send_event(w, e);
}

}  // namespace mdr::testing_support
