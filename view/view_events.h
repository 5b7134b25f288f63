// The view's answers to the blink timer, the scroll bars, the mouse wheel and files
// dropped on it.
#pragma once

#include <string>

#include "platform/gui/events.h"
#include "platform/gui/window_id.h"
#include "platform/tables/ordered_table.h"
#include "shell/state/state_tables.h"

namespace mdr {

// Present when no Object toggled in the last blink tick (view state, never saved).
extern flag_table none_blink_;

// One blink tick: re-arms the timer from "Pref" #5 (none at 4 or more), toggles the blink
// mark of every blinking Object, repaints exactly those Objects, and plays the blink sound.
gui::result view_blink_tick(window_id view, const gui::event& e);

// The Objects that blink in this tick: the Object has the blink style and no display value
// or one that reads as a number above 0. True when it blinks.
bool toggle_blink(std::uint16_t ref);

// The wheel's "notches": a turn of 120 is one step; smaller turns (touchpads) are summed
// until they make one. Ctrl zooms, Shift changes the level, otherwise the view scrolls,
// a sideways turn sideways.
gui::result view_wheel(const gui::event& e);
// Forgets the part of a notch summed so far.
void reset_wheel();

// A scroll bar event: the scroll position follows, the floating windows stay on top.
gui::result view_scroll(const gui::event& e);

// Files dropped on the view (e.text: one local path a line) become "Open File*" Objects
// near the pointer; the Object defaults are the same afterwards.
void view_drop_files(window_id view, const gui::event& e);

}  // namespace mdr
