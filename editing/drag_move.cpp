/*
 * Reports each mouse move as unhandled and draws no drag feedback.
 */
#include "editing/drag_move.h"

namespace mdr {

bool drag_move(int, int, std::int32_t, std::int32_t, std::int32_t) { return false; }

void show_drag_feedback() {}
void erase_drag_feedback() {}
void drag_feedback_repainted() {}

}  // namespace mdr
