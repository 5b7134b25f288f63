// The mouse buttons and modifier keys as the toolkit sees them right now, not as the last
// event told: a loop that runs while a button is held must notice a release it did not
// receive. And a short wait that lets the events of that time be handled.
#pragma once

#include <functional>

namespace mdr::gui {

// True while the left button is down, whichever window has the mouse.
bool left_button_down();

// The modifier sum (1 Shift, 2 Ctrl, 4 Alt) held right now.
int held_modifier_keys();

// Tests stand in for the button: source answers in place of the toolkit; an empty one gives
// the toolkit back.
void set_left_button_source(std::function<bool()> source);
// The same for the held modifier keys.
void set_modifier_keys_source(std::function<int()> source);

// Handles the window events that arrive within about ms milliseconds, then returns.
void wait_for_events(int ms);

}  // namespace mdr::gui
