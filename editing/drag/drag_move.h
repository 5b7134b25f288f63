// The move step of the view's drag machine: the live feedback of the drag in progress, or
// the hover cursor and hint when no drag runs.
#pragma once

#include <cstdint>

namespace mdr {

// One mouse move at (x, y), document units, with the hit test's hover code and aux value
// and the modifier keys. False when no rule applies; the view then skips its tooltip and
// coordinate display for this move.
bool drag_move(int hover, int keys, std::int32_t aux, std::int32_t x, std::int32_t y);

// The feedback of the drag in progress. The view shows it after a press started a drag and
// erases it before a release changes anything; a paint erases it first and shows it again
// after, since the paint may cover only part of an inverted figure.
void show_drag_feedback();
void erase_drag_feedback();

}  // namespace mdr
