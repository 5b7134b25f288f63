// The release half of the view's drag machine: bookkeeping, picks, context menus, and the
// end of the drag in progress.
#pragma once

#include <optional>

#include "viewport/drag_state.h"

namespace mdr {

// Applies the first release rule whose conditions hold; false where a rule fails (a refused
// Object creation of a pick, a Same ID pick over no Object).
bool finish_drag(const mouse_input& release);

// The release rules of Shape drags (mode 4 on a Shape, a Bezier handle, a region or a Shape
// being drawn). None when no rule takes the release, which then goes on to the later rules.
std::optional<bool> finish_shape_drags(const mouse_input& release);

}  // namespace mdr
