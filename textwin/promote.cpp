#include "textwin/promote.h"

namespace mdr {

// Placeholder until Promote is built.
int promote_lines(window_id) { return 1; }

}  // namespace mdr
