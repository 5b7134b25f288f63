// Every hook struct back to its defaults in one call.
#include "support/reset_hooks.h"

#include "viewport/slideshow_state.h"
#include "chrome/advisor_hooks.h"
#include "compute/checklist_hooks.h"
#include "document/hooks.h"
#include "render/object_action_hooks.h"
#include "files/hooks.h"
#include "files/web_hooks.h"
#include "textwin/printing_hooks.h"
#include "viewport/sequencer_flags.h"
#include "platform/clock.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "textwin/tools_hooks.h"
#include "tools/file_command_hooks.h"
#include "viewport/hooks.h"
#include "viewport/printer.h"
#include "web/web_requests.h"

namespace mdr::testing_support {

void reset_all_hooks() {
    hooks::shell = {};
    hooks::document = {};
    hooks::view = {};
    hooks::object_actions = {};
    hooks::files = {};
    hooks::web = {};
    hooks::checklists = {};
    hooks::tools = {};
    hooks::file_commands = {};
    hooks::advisor = {};
    hooks::printing = {};
    seams::user_output = {};
    set_clock({});
    set_slideshow_running(false);
    // The Sequencer boxes are module state that tests set directly.
    set_show_seqno(0);
    set_curr_lev_only(0);
    // So is what the printer holds until it is built, and the web's pending requests.
    reset_printer();
    clear_web_requests();
}

}  // namespace mdr::testing_support
