// Services of the text windows that their own later parts answer: the text-window manager
// registers them when it is built; until then the member's default answers, and
// `hooks::textwin = {}` puts them back.
#pragma once

#include <functional>
#include <string>

#include "shell/hooks.h"

namespace mdr::hooks {

struct textwin_hooks {
    // Inserts text at the caret of the focused text window. Until the text-window manager is
    // built no text window can have the focus: the error box that says so.
    std::function<void(const std::string& text)> insert_into_focused_text_window = [](const std::string&) {
        shell.error_box("No Textwindow selected", "Insert");
    };
};

// The one instance, defined in textwin/hooks.cpp.
extern textwin_hooks textwin;

}  // namespace mdr::hooks
