// The move step of the view's drag machine: the live feedback of the drag in progress, or
// the hover cursor and hint when no drag runs.
#pragma once

#include <cstdint>

namespace mdr {

// One mouse move at (x, y), document units, with the hit test's hover code and aux value
// and the modifier keys. False when no rule applies; the view then skips its tooltip and
// coordinate display for this move.
bool drag_move(int hover, int keys, std::int32_t aux, std::int32_t x, std::int32_t y);

// The drag row always tells what feedback is on screen. The view calls show_drag_feedback
// after a press started a drag, erase_drag_feedback before a release changes anything, and
// drag_feedback_repainted after a paint wiped the inverted figures.
void show_drag_feedback();
void erase_drag_feedback();
void drag_feedback_repainted();

}  // namespace mdr
