// A one-line editor inside a window of the program (not a dialog), named by a control id so
// that the control calls of dialogs.h (text, font, rectangle) reach it as they reach a
// dialog's edit control.
#pragma once

#include <string_view>

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"

namespace mdr::gui {

// Creates the editor in w at r (w's client pixels), without a border of its own, scrolling
// sideways as its text grows. Each key press in it is first sent to w's handler as
// event_kind::keydown with control_id = id; a key the handler takes goes no further. Text
// set, typed or pasted into it stays one line: line breaks become spaces.
void create_line_edit(window_id w, int id, const screen_rect& r);

// The editing commands of the edit menu, acting on the editor's selection.
enum class edit_action { undo, redo, cut, copy, paste, clear };
void run_edit_action(window_id w, int id, edit_action a);

// Selects characters from..to (clamped to the text) and puts the caret at the end.
void select_control_text(window_id w, int id, int from, int to);

// Gives the editor the keyboard focus.
void focus_control(window_id w, int id);

// A key typed into the editor (virtual key code, modifier sum, the text it types), as if it
// had the keyboard: the editor takes the focus, and w's handler sees the key first, as it
// sees every key press in the editor.
void type_into_control(window_id w, int id, int key, int key_state, std::string_view text);

// The width of text and the line height (ascent + descent) in the control's font, in pixels.
text_size measure_control_text(window_id w, int id, std::string_view text);

}  // namespace mdr::gui
