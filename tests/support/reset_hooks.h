// Puts every hook of every linked floor back to its default, so that no test sees the fakes
// of another.
#pragma once

namespace mdr::testing_support {

void reset_all_hooks();

}  // namespace mdr::testing_support
