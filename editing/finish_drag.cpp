/*
 * Ends the drag on every release and always returns true.
 */
#include "editing/finish_drag.h"

namespace mdr {

bool finish_drag(const mouse_input&) {
    end_drag();
    return true;
}

std::optional<bool> finish_shape_drags(const mouse_input&) { return std::nullopt; }

}  // namespace mdr
