#include "tools/tools_subsystem.h"

#include "compute/checklist_hooks.h"
#include "tools/checklist_dialog.h"
#include "tools/checklist_index.h"
#include "tools/generate_ideas.h"

namespace mdr {

void register_tools() {
    hooks::checklists.open_checklist_file = [](const std::string& name) { open_checklist_file(name); };
}

void reset_tools() {
    reset_generate_ideas();
    reset_checklist_dialog();
    clear_checklist_index();
}

}  // namespace mdr
