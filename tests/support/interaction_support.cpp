// The interaction's row of the test support: the bars', editing's, the view's, the text
// windows', the actions', the idea tools' and the web's state back to a fresh start, and the
// hooks the interaction holds for the frame (the checklists, the tools, the Advisor, printing) and the web's pending requests back to their defaults.
#include "chrome/advisor_hooks.h"
#include "chrome/chrome_subsystem.h"
#include "compute/checklist_hooks.h"
#include "compute/compute_subsystem.h"
#include "editing/editing_subsystem.h"
#include "support/floor_support.h"
#include "textwin/printing_hooks.h"
#include "textwin/textwin_subsystem.h"
#include "textwin/tools_hooks.h"
#include "tools/tools_subsystem.h"
#include "view/view_subsystem.h"
#include "web/web_requests.h"
#include "web/web_subsystem.h"

namespace mdr::testing_support {

namespace {

void reset_interaction() {
    reset_chrome();
    reset_editing();
    reset_view();
    reset_textwin();
    reset_compute();
    reset_tools();
    reset_web();
}

void reset_interaction_hooks() {
    hooks::checklists = {};
    hooks::tools = {};
    hooks::advisor = {};
    hooks::printing = {};
    // The web's pending requests are module state.
    clear_web_requests();
}

const bool added = add_floor_support({4, false, reset_interaction, reset_interaction_hooks, nullptr});

}  // namespace

}  // namespace mdr::testing_support
