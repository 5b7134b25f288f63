#include "tools/tools_subsystem.h"

#include "compute/checklist_hooks.h"
#include "textwin/tools_hooks.h"
#include "tools/analyzer.h"
#include "tools/checklist_dialog.h"
#include "tools/checklist_index.h"
#include "tools/generate_ideas.h"
#include "tools/questions.h"
#include "tools/spell_check.h"

namespace mdr {

void register_tools() {
    hooks::checklists.open_checklist_file = [](const std::string& name) { open_checklist_file(name); };
    hooks::tools.open_spell_check = [](window_id frame) { open_spell_check(frame); };
    register_analyzer();
}

void reset_tools() {
    reset_generate_ideas();
    reset_checklist_dialog();
    clear_checklist_index();
    reset_spell_check();
    reset_questions();
    reset_analyzer();
}

}  // namespace mdr
