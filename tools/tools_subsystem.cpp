#include "tools/tools_subsystem.h"

#include "textwin/tools_hooks.h"
#include "tools/generate_ideas.h"
#include "tools/spell_check.h"

namespace mdr {

void register_tools() {
    hooks::tools.open_spell_check = [](window_id frame) { open_spell_check(frame); };
}

void reset_tools() {
    reset_generate_ideas();
    reset_spell_check();
}

}  // namespace mdr
