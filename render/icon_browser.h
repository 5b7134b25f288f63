// The Icon Browser: the modal grid in which the user picks the current icon.
#pragma once

#include "platform/gui/window_id.h"

namespace mdr {

// Runs the browser modally over parent; true when it ended with Insert/OK, the chosen icon
// then being the current icon (get_current_icon).
bool browse_icon(window_id parent);

void register_icon_browser();

}  // namespace mdr
