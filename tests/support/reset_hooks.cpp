// The whole program's row of the test support: every folder back to a fresh start through
// the program's subsystem list, the hooks of the floors above the base back to their
// defaults, and the refresh after each event, as the program registers it at start.
#include "chrome/advisor_hooks.h"
#include "compute/checklist_hooks.h"
#include "render/object_action_hooks.h"
#include "files/hooks.h"
#include "files/web_hooks.h"
#include "frame/after_event.h"
#include "frame/subsystems.h"
#include "support/floor_support.h"
#include "textwin/printing_hooks.h"
#include "textwin/tools_hooks.h"
#include "tools/file_command_hooks.h"
#include "viewport/hooks.h"
#include "viewport/printer.h"
#include "viewport/sequencer_flags.h"
#include "viewport/slideshow_state.h"
#include "web/web_requests.h"

namespace mdr::testing_support {

namespace {

void reset_upper_hooks() {
    hooks::view = {};
    hooks::object_actions = {};
    hooks::files = {};
    hooks::web = {};
    hooks::checklists = {};
    hooks::tools = {};
    hooks::file_commands = {};
    hooks::advisor = {};
    hooks::printing = {};
    set_slideshow_running(false);
    // The Sequencer boxes are module state that tests set directly.
    set_show_seqno(0);
    set_curr_lev_only(0);
    // So is what the printer holds until it is built, and the web's pending requests.
    reset_printer();
    clear_web_requests();
}

// Events from the toolkit end with the program's refresh, as they do in the program.
const bool added = add_floor_support({5, true, reset_subsystems, reset_upper_hooks, register_after_event});

}  // namespace

}  // namespace mdr::testing_support
