// The mouse buttons and modifier keys as they are held right now, read from the toolkit
// rather than from the last event: a drag loop must notice a release it did not receive.
#pragma once

namespace mdr::gui {

// True while the left mouse button is held down.
bool left_button_held();

// The modifier sum (1 Shift, 2 Ctrl, 4 Alt) held right now.
int held_modifier_keys();

}  // namespace mdr::gui
