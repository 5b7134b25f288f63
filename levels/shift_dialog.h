// The Shift dialog: arrow buttons that move the current level's entities while held, and
// buttons that move, open, close and swap levels, each level command one undo step.
#pragma once

#include <cstdint>

#include "platform/gui/window_id.h"

namespace mdr {

constexpr int shift_dialog_id = 10520;
// The dialog's timer that paces a held arrow.
constexpr int shift_hold_timer = 1;

// Shows the dialog modally over parent. Close is its only way out, so it always answers
// false (no OK).
bool open_shift_dialog(window_id parent);

// The held arrow's pace: the wait in milliseconds after a move by step (1, 2, 3, ...), and
// the step of the next move. Held for eight moves: 1+2+3+4+5+6+6+6 units.
int shift_hold_wait_ms(std::int32_t step);
std::int32_t next_shift_hold_step(std::int32_t step);

}  // namespace mdr
