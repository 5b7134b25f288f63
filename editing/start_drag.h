// The press half of the view's drag machine: what a button press in the diagram view does,
// from the hover code, the keys, the button, the Toolbox tool and the document's state.
#pragma once

#include "viewport/drag_state.h"

namespace mdr {

// Applies the first press rule whose conditions hold; false only when a Link's bend or
// control handle is pressed in a locked file, in which case nothing happens.
bool start_drag(const mouse_input& press);

}  // namespace mdr
