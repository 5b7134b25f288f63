// A person's actions on a window's scroll bars, made through the toolkit's own bars so that
// tests outside the GUI layer can drive a window as the user does and watch what it reports.
#pragma once

#include "platform/gui/window_id.h"

namespace mdr::gui {

// A click on an arrow or beside the thumb, or a jump to an end: code is scroll_code line_up,
// line_down, page_up, page_down, top or bottom. The bar reports the code, then end_scroll
// when the button is let go. False when the window has no such bar or the code is none of these.
bool user_scroll_step(window_id w, int bar, int code);

// A drag of the thumb: press, moves (each reported as thumb_track at pos), release (thumb_position
// where the thumb was let go, then end_scroll). False when the window has no such bar.
bool user_press_thumb(window_id w, int bar);
bool user_move_thumb(window_id w, int bar, int pos);
bool user_release_thumb(window_id w, int bar);

}  // namespace mdr::gui
