// Focus and synthesised clicks, handed to the GUI layer.
#include "shell/ui/window_services.h"

#include <exception>

#include "platform/gui/windows.h"
#include "shell/hooks.h"

namespace mdr {

void set_focus_quietly(window_id win) {
    try {
        gui::set_focus(win);
    } catch (const std::exception&) {
        // A focus that cannot be given is no reason to stop what asked for it.
    }
}

bool simulate_mouse_click(int button) {
    if (button != 1 && button != 2) return false;
    hooks::shell.click_mouse(button);
    return true;
}

}  // namespace mdr

