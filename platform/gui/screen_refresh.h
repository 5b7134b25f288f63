// Showing on the screen, in the middle of a long handler, what was drawn into the windows'
// backing images: animations that block the thread between their steps need it.
#pragma once

namespace mdr::gui {

// Copies what every window has drawn since it was last shown onto the screen now. No
// handler runs meanwhile: input waits in the toolkit's queue, posted events and timers
// wait, and areas due for painting show their backing image as it is until the handler
// returns to the event loop.
void show_drawing_now();

}  // namespace mdr::gui
