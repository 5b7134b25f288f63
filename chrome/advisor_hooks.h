// The advisor (tools/), reached from the status window's ticker below it. The tools
// subsystem registers it at start-up; until then the members' defaults answer, and
// `hooks::advisor = {}` puts them back.
#pragma once

#include <functional>

#include "platform/gui/window_id.h"

namespace mdr::hooks {

struct advisor_hooks {
    // One step of the advisor, taken whenever the ticker's queue is empty; it may post a
    // message. Answered by tools/advisor_engine; until then nothing.
    std::function<void()> run_advisor_step = [] {};
    // Responds to the advisor rule behind a ticker message; a rule id the advisor did not
    // post is ignored. Answered by tools/advisor_responses; until then nothing.
    std::function<void(int rule_id)> ask_rule_question = [](int) {};
    // Shows the answers given to the advisor so far over owner. Answered by
    // tools/advisor_responses; until then nothing.
    std::function<void(window_id owner)> open_previous_answers = [](window_id) {};
};

// The one instance, defined in chrome/advisor_hooks.cpp.
extern advisor_hooks advisor;

}  // namespace mdr::hooks
