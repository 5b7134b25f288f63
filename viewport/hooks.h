// Routines that the viewport core calls in subsystems above it: the sequencing and the
// text-window manager. Each owner registers its routine at start-up; until then the
// member's default answers, and `hooks::view = {}` puts them back.
#pragma once

#include <functional>

namespace mdr::hooks {

struct view_hooks {
    // Computes the sequence again and shows it, for the level navigation and an open.
    // Registered by the sequencing (levels/sequencing); default: nothing.
    std::function<void()> recompute_sequence = [] {};
    // Moves the docked text window beside a side panel of that width, for the view's
    // layout. Registered by the text-window manager (textwin/window_manager); default:
    // nothing.
    std::function<void(int side)> move_docked_text_window = [](int) {};
};

// The one instance, defined in viewport/hooks.cpp.
extern view_hooks view;

}  // namespace mdr::hooks
