// The action dispatcher above, reached from the Object services, the drawing and the text
// windows below it. The dispatcher registers it at start-up; until then the member's default
// answers, and `hooks::entities = {}` puts it back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace mdr::hooks {

struct entities_hooks {
    // Runs action code for Object ref (0 none) with the extension text. Answered by the
    // action dispatcher; until then nothing.
    std::function<void(int code, std::uint16_t ref, const std::string& extension)> run_object_action =
        [](int, std::uint16_t, const std::string&) {};
};

// The one instance, defined in render/entity_hooks.cpp.
extern entities_hooks entities;

}  // namespace mdr::hooks
