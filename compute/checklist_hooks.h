// The checklist tools (tools/), reached from the Object actions below them. The tools
// subsystem registers them at start-up; until then the members' defaults answer, and
// `hooks::checklists = {}` puts them back.
#pragma once

#include <functional>
#include <string>

namespace mdr::hooks {

struct checklist_hooks {
    // Opens the Checklist dialog on the checklist whose file is name, switching the
    // document's index kind when only the other index lists it. Answered by
    // tools/checklist_dialog; until then nothing.
    std::function<void(const std::string& name)> open_checklist_file = [](const std::string&) {};
};

// The one instance, defined in compute/checklist_hooks.cpp.
extern checklist_hooks checklists;

}  // namespace mdr::hooks
