/*
 * Wires the view's parts into the program at start-up, and clears their leftover blink, wheel and
 * drag state on reset.
 */
#include "view/view_subsystem.h"

#include "view/capture_picture.h"
#include "view/overview.h"
#include "view/view_events.h"
#include "view/view_keys.h"
#include "view/view_window.h"

namespace mdr {

void register_view(const std::string& command_line) {
    // Only stores the text; the view's create event takes it, so this must run before
    // create_view_window.
    register_view_window(command_line);
    register_view_keys();
    register_overview();
    register_capture_picture();
}

void reset_view() {
    none_blink_.clear();
    reset_wheel();
    oview_drag_.clear();
    oview_prev_pos_.clear();
    reset_capture_picture();
}

}  // namespace mdr
