#include "tools/tools_subsystem.h"

#include "tools/generate_ideas.h"

namespace mdr {

void reset_tools() { reset_generate_ideas(); }

}  // namespace mdr
