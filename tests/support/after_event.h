// Tests that drive a handler directly end the event as the GUI layer does: with the refresh
// of what the handler marked as changed.
#pragma once

#include "frame/after_event.h"
#include "platform/gui/events.h"
#include "platform/gui/windows.h"

namespace mdr::testing_support {

// The end of an event the test gave by calling a handler or sending a command itself.
inline void end_event() { refresh_after_event(); }

// Sends the event to the window's handler, then ends the event.
inline gui::result deliver_event(window_id w, const gui::event& e) {
    const gui::result r = gui::send_event(w, e);
    end_event();
    return r;
}

}  // namespace mdr::testing_support
