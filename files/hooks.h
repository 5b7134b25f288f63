// Routines of the text windows that the file services call. The text windows register them;
// until then the member's default answers, and `hooks::files = {}` puts them back.
#pragma once

#include <functional>
#include <string>

namespace mdr::hooks {

struct files_hooks {
    // A plain-text editor window on a file, tied to no Object. Answered by the hypertext
    // windows; until registered: nothing.
    std::function<void(const std::string& file, int read_only)> open_hypertext_window =
        [](const std::string&, int) {};
    // A rich-text editor window on a file, tied to no Object. Answered by the rich-text
    // windows; until registered: nothing.
    std::function<void(const std::string& file, int read_only)> open_rich_text_window =
        [](const std::string&, int) {};
};

// The one instance, defined in files/hooks.cpp.
extern files_hooks files;

}  // namespace mdr::hooks
