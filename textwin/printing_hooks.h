// The printing of texts (web/), reached from the text windows and the tools below it. The
// printing registers it at start-up; until then nothing is printed, and
// `hooks::printing = {}` puts the default back.
#pragma once

#include <functional>
#include <string>

namespace mdr::hooks {

struct printing_hooks {
    // Prints text, plain or RTF, on the program's printer; errors are reported, never
    // returned. Answered by web/printing.
    std::function<void(const std::string& text)> print_text = [](const std::string&) {};
};

// The one instance, defined in textwin/printing_hooks.cpp.
extern printing_hooks printing;

}  // namespace mdr::hooks
