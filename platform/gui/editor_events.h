// Inside platform/ only: an editor widget's input offered to its window's handler first, in
// the window model's terms. Each call answers whether the handler took the event; the widget
// does its own work for what it did not take.
#pragma once

#include "platform/gui/events.h"
#include "platform/gui/window_id.h"

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace mdr::gui::detail {

// The character a key types as handlers see it: Ctrl+letter as 1..26, Enter 13, Tab 9,
// Backspace 8, a character past Latin-1 as "?"; 0 when the key types nothing.
int typed_char(const QKeyEvent* ke);

// The key as keydown (keys the program names only), its character (typed_char, when it has
// one) and keyup.
bool offer_keydown(window_id w, const QKeyEvent* ke);
bool offer_character(window_id w, int ch, const QKeyEvent* ke);
bool offer_keyup(window_id w, const QKeyEvent* ke);

// F1 as a help request that goes up the parents (deliver_help) in place of a keydown; true
// when the key was F1.
bool offer_help_key(window_id w, const QKeyEvent* ke);

// kind is a mouse kind: mousedown, mousemove, mouseup or mousedbl.
bool offer_mouse(window_id w, event_kind kind, const QMouseEvent* me);
// As the native mouse_wheel event.
bool offer_wheel(window_id w, const QWheelEvent* we);
void offer_focus(window_id w, bool gained);
// The new client width and height.
void offer_size(window_id w, int width, int height);

}  // namespace mdr::gui::detail
