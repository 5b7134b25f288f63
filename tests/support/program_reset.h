// What a test clears before and after it: every linked folder's tables and state (the whole
// program through its subsystem list, when the test links the frame), then the hooks, so no
// test sees another's program.
#pragma once

namespace mdr::testing_support {

void reset_program_state();

}  // namespace mdr::testing_support
