// The idea tools (tools/), reached from the text windows below them. The tools subsystem
// registers them at start-up; until then the members' defaults answer, and
// `hooks::tools = {}` puts them back.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/gui/window_id.h"

namespace mdr::hooks {

struct tools_hooks {
    // Opens the Spell Check dialog over the frame unless it is open. Answered by
    // tools/spell_check; until then nothing.
    std::function<void(window_id frame)> open_spell_check = [](window_id) {};
    // Opens the Analyzer over the frame on the text of Object ref, or on the whole document
    // for 0, and returns when it is closed. Answered by tools/analyzer; until then nothing.
    std::function<void(window_id frame, std::uint16_t ref)> analyzer_entry = [](window_id, std::uint16_t) {};
};

// The one instance, defined in textwin/tools_hooks.cpp.
extern tools_hooks tools;

}  // namespace mdr::hooks
