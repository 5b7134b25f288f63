// Routines that the viewport core calls in subsystems above it: the smart sequence of the
// edit commands and the text-window manager. Each owner registers its routine at start-up;
// until then the member's default answers, and `hooks::view = {}` puts them back.
#pragma once

#include <functional>

namespace mdr::hooks {

struct view_hooks {
    // Re-sequences when sequence numbers are shown, for the level navigation. Registered
    // by the edit commands (editing/view_commands_table); default: nothing.
    std::function<void()> refresh_smart_sequence = [] {};
    // Moves the docked text window beside a side panel of that width, for the view's
    // layout. Registered by the text-window manager (textwin/window_manager); default:
    // nothing.
    std::function<void(int side)> move_docked_text_window = [](int) {};
};

// The one instance, defined in viewport/hooks.cpp.
extern view_hooks view;

}  // namespace mdr::hooks
