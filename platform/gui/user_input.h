// A person's actions on a window's scroll bars, keys and mouse buttons, made through the
// toolkit's own bars and input queue so that tests outside the GUI layer can drive a window
// as the user does and watch what it reports.
#pragma once

#include <string>

#include "platform/gui/windows.h"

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

// A key typed on the keyboard (virtual key code, modifier sum, the text it types): its press
// and release join the toolkit's input queue behind what is queued already, and reach the
// widget that has the keyboard focus when the queue runs, as a typed key does.
void user_type_later(int key, int key_state, const std::string& text);
// Each character of text as its key (letters, digits and blanks), Shift with the capitals.
void user_type_text_later(const std::string& text);

// A click of button (0 left, 1 right) at client point p of w, queued likewise: the press and
// release reach the window of the top-level window at that point through the toolkit's own
// routing. False when w is gone or not shown.
bool user_click_later(window_id w, screen_point p, int button = 0);

// The window whose client area, or a control inside it, has the keyboard focus; no_window
// when none of the program's windows has it.
window_id focus_window();

}  // namespace mdr::gui
