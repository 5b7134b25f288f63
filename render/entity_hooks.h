// Routines of the action dispatcher and the property dialogs that the Object services, and the
// drawing below them, call. Their owners register them when they are built; until then
// the member's default answers, and `hooks::entities = {}` puts them back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mdr::hooks {

struct entities_hooks {
    // Runs action code for Object ref (0 none) with the extension text. Answered by the
    // action dispatcher; until then nothing.
    std::function<void(int code, std::uint16_t ref, const std::string& extension)> run_object_action =
        [](int, std::uint16_t, const std::string&) {};
    // The property dialogs, with the frame window as parent: of Object ref, of Shape ref, of
    // the Link ref1 -> ref2. Until the dialogs are built: nothing.
    std::function<void(std::uint16_t ref)> open_object_properties = [](std::uint16_t) {};
    std::function<void(std::uint16_t ref)> open_shape_properties = [](std::uint16_t) {};
    std::function<void(std::uint16_t ref1, std::uint16_t ref2)> open_link_properties = [](std::uint16_t,
                                                                                          std::uint16_t) {};
};

// The one instance, defined in render/entity_hooks.cpp.
extern entities_hooks entities;

}  // namespace mdr::hooks
