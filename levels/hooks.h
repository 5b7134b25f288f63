// Routines that the level services call in subsystems not built yet. Each owner registers
// its routine when it is built; until then the member's default answers, and
// `hooks::levels = {}` puts them back.
#pragma once

#include <functional>

namespace mdr::hooks {

struct levels_hooks {
    // Redraws the status window, so its level tabs show the flags. Until the status window
    // is built: nothing.
    std::function<void()> redraw_status_window = [] {};
};

// The one instance, defined in levels/hooks.cpp.
extern levels_hooks levels;

}  // namespace mdr::hooks
