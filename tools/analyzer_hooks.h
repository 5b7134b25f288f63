// What the Analyzer reaches in the frame above it. The frame registers it at start-up; until
// then the member's default answers, and `hooks::analyzer = {}` puts it back.
#pragma once

#include <functional>
#include <string>

namespace mdr::hooks {

struct analyzer_hooks {
    // Writes the document to name in the form its extension ext (lower case, with the dot)
    // selects, as Save As does, telling the user of a failure. Answered by the frame's file
    // commands (frame/file_commands); until then nothing is written.
    std::function<void(const std::string& name, const std::string& ext)> save_by_extension =
        [](const std::string&, const std::string&) {};
};

// The one instance, defined in tools/analyzer_hooks.cpp.
extern analyzer_hooks analyzer;

}  // namespace mdr::hooks
