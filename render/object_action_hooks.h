// The Object action dispatcher (compute/object_actions), reached from the drawing, the Object
// services, the bars, editing, the view and the text windows below it. The dispatcher
// registers it at start-up; until then the member's default answers, and
// `hooks::object_actions = {}` puts it back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace mdr::hooks {

struct object_action_hooks {
    // Runs action code for Object ref (0 none) with the extension text. Answered by the
    // action dispatcher (compute/object_actions); until then nothing.
    std::function<void(int code, std::uint16_t ref, const std::string& extension)> run_object_action =
        [](int, std::uint16_t, const std::string&) {};
};

// The one instance, defined in render/object_action_hooks.cpp.
extern object_action_hooks object_actions;

}  // namespace mdr::hooks
