// The whole program's row of the test support: every folder back to a fresh start through
// the program's subsystem list, the hooks of the floors above the features back to their
// defaults, and the refresh after each event, as the program registers it at start.
#include "chrome/advisor_hooks.h"
#include "compute/checklist_hooks.h"
#include "frame/after_event.h"
#include "frame/subsystems.h"
#include "support/floor_support.h"
#include "textwin/printing_hooks.h"
#include "textwin/tools_hooks.h"
#include "tools/file_command_hooks.h"
#include "web/web_requests.h"

namespace mdr::testing_support {

namespace {

void reset_upper_hooks() {
    hooks::checklists = {};
    hooks::tools = {};
    hooks::file_commands = {};
    hooks::advisor = {};
    hooks::printing = {};
    // The web's pending requests are module state.
    clear_web_requests();
}

// Events from the toolkit end with the program's refresh, as they do in the program.
const bool added = add_floor_support({5, true, reset_subsystems, reset_upper_hooks, register_after_event});

}  // namespace

}  // namespace mdr::testing_support
