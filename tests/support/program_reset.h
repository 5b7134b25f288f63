// What a test of the whole program clears before and after it: the command rules, the
// tables, the file state, the undo history and the hooks, so no test sees another's program.
#pragma once

#include "document/records.h"
#include "editing/undo.h"
#include "files/file_state.h"
#include "frame/frame.h"
#include "shell/state_tables.h"
#include "support/reset_hooks.h"

namespace mdr::testing_support {

inline void reset_program_state() {
    clear_command_rules();
    clear_state_tables();
    clear_document_tables();
    clear_file_state();
    clear_undo_history();
    reset_all_hooks();
}

}  // namespace mdr::testing_support
