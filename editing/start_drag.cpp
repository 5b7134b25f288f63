/*
 * Answers true for a press without reading its input.
 */
#include "editing/start_drag.h"

namespace mdr {

bool start_drag(const mouse_input&) { return true; }

}  // namespace mdr
