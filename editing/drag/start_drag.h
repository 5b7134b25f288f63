// The press half of the view's drag machine: what a button press in the diagram view does,
// from the hover code, the keys, the button, the Toolbox tool and the document's state.
#pragma once

#include "viewport/drag_state.h"
#include <cstdint>

namespace mdr {

// Applies the first press rule whose conditions hold; false only when a Link's bend or
// control handle is pressed in a locked file, in which case nothing happens.
bool start_drag(const mouse_input& press);

// Whether a press may become a drag: on an unlocked document when mode is above 10 or the
// steady clock (steady_milliseconds) has reached deadline_ms. A press on a Link label (hover
// 14) that may not drag opens the popup menu of the action of the Object named by the
// label; every other refusal is silent.
bool check_drag_allowed(std::int64_t deadline_ms, int mode, int hover, std::uint16_t ref1, std::uint16_t ref2);

}  // namespace mdr
