// Stand-ins for the frame's children until their subsystems are built.
#include "shell/frame_services.h"

#include "platform/gui/windows.h"
#include "shell/state_tables.h"

namespace mdr::stand_in {

namespace {

constexpr int status_height = 22;

// Without a recorded frame this yields a default rectangle, so callers need no check.
gui::screen_rect frame_client() {
    std::optional<window_id> f = only_window(main_inst_);
    return f ? gui::client_rect(*f) : gui::screen_rect{};
}

window_id plain_child(window_id frame, const gui::screen_rect& r) {
    return gui::create_window({gui::window_kind::child, frame, "", r, false, true, {}});
}

}  // namespace

// The strip hugs the client area's bottom edge: a bottom of 600 gives 578 to 600. The row pushed
// here is how layout_status_bar finds the window later.
void create_status_window(window_id frame) {
    gui::screen_rect c = gui::client_rect(frame);
    status_inst_.push_back({plain_child(frame, {0, c.bottom - status_height, c.right, c.bottom})});
}

// Moves nothing unless status_inst_ yields a window; the argument is ignored.
void layout_status_bar(int) {
    gui::screen_rect c = frame_client();
    if (auto s = only_window(status_inst_)) gui::move_window(*s, {0, c.bottom - status_height, c.right, c.bottom});
}

void uninstall_program(window_id frame) { gui::destroy_window(frame); }

}  // namespace mdr::stand_in
