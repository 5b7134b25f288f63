// The whole program's row of the test support: every folder back to a fresh start through
// the program's subsystem list, and the refresh after each event, as the program registers
// it at start.
#include "frame/after_event.h"
#include "frame/subsystems.h"
#include "support/floor_support.h"

namespace mdr::testing_support {

namespace {

// Events from the toolkit end with the program's refresh, as they do in the program.
const bool added = add_floor_support({5, true, reset_subsystems, nullptr, register_after_event});

}  // namespace

}  // namespace mdr::testing_support
