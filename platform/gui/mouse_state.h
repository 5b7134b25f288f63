// The mouse buttons as the toolkit sees them right now, for loops that run while a button is
// held, and a short wait that lets the events of that time be handled.
#pragma once

#include <functional>

namespace mdr::gui {

// True while the left button is down, whichever window has the mouse.
bool left_button_down();

// Tests stand in for the button: source answers in place of the toolkit; an empty one gives
// the toolkit back.
void set_left_button_source(std::function<bool()> source);

// Handles the window events that arrive within about ms milliseconds, then returns.
void wait_for_events(int ms);

}  // namespace mdr::gui
