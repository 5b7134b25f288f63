// Routines that the viewport core and the view call in subsystems above them or not built
// yet (the smart sequence, printing, text windows, web fetching). Each owner registers its
// routine; until then the member's default answers, and `hooks::view = {}` puts them back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "shell/rect.h"

namespace mdr::hooks {

struct view_hooks {
    // Re-sequences when sequence numbers are shown. Registered by the edit commands
    // (editing/delete_marked); default: nothing.
    std::function<void()> refresh_smart_sequence = [] {};
    // Moves the docked text window beside a side panel of that width. Answered by the
    // text-window manager; until then nothing.
    std::function<void(int side)> move_docked_text_window = [](int) {};
};

// The one instance, defined in viewport/hooks.cpp.
extern view_hooks view;

}  // namespace mdr::hooks
