// The frame's file commands (frame/file_commands), reached from the Analyzer below them. The
// frame registers them at start-up; until then the member's default answers, and
// `hooks::file_commands = {}` puts it back.
#pragma once

#include <functional>
#include <string>

namespace mdr::hooks {

struct file_command_hooks {
    // Writes the document to name in the form its extension ext (lower case, with the dot)
    // selects, as Save As does, telling the user of a failure. Answered by the frame's file
    // commands (frame/file_commands); until then nothing is written.
    std::function<void(const std::string& name, const std::string& ext)> save_by_extension =
        [](const std::string&, const std::string&) {};
};

// The one instance, defined in tools/file_command_hooks.cpp.
extern file_command_hooks file_commands;

}  // namespace mdr::hooks
