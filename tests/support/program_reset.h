// What a test of the whole program clears before and after it: every folder's tables and
// state through the program's subsystem list, then the hooks, so no test sees another's
// program.
#pragma once

#include "frame/subsystems.h"
#include "support/reset_hooks.h"

namespace mdr::testing_support {

inline void reset_program_state() {
    reset_subsystems();
    reset_all_hooks();
}

}  // namespace mdr::testing_support
