/*
 * Puts the tools' functions into hook slots, through which other parts of the program can call
 * them without including the tools' headers, and resets the tools as one group.
 */
#include "tools/tools_subsystem.h"

#include "chrome/advisor_hooks.h"
#include "compute/checklist_hooks.h"
#include "textwin/tools_hooks.h"
#include "tools/advisor_engine.h"
#include "tools/advisor_responses.h"
#include "tools/advisor_rules.h"
#include "tools/analyzer.h"
#include "tools/checklist_dialog.h"
#include "tools/checklist_index.h"
#include "tools/generate_ideas.h"
#include "tools/questions.h"
#include "tools/spell_check.h"

namespace mdr {

void register_tools() {
    // The lambda returns nothing, so any result of open_checklist_file stops here.
    hooks::checklists.open_checklist_file = [](const std::string& name) { open_checklist_file(name); };
    hooks::tools.open_spell_check = [](window_id frame) { open_spell_check(frame); };
    register_analyzer();
    hooks::advisor.run_advisor_step = run_advisor_step;
    hooks::advisor.ask_rule_question = ask_rule_question;
    hooks::advisor.open_previous_answers = open_previous_answers;
    // The advisor starts each run with all its rules and nothing remembered.
    reset_advisor();
}

// Assigns no hook slot itself: it runs each tool's own reset, and ends with the same reset_advisor
// call that register_tools makes.
void reset_tools() {
    reset_generate_ideas();
    reset_checklist_dialog();
    clear_checklist_index();
    reset_spell_check();
    reset_questions();
    reset_analyzer();
    reset_advisor();
}

}  // namespace mdr
