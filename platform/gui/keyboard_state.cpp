// The Caps Lock toggle, learnt from typed letters.
#include "platform/gui/keyboard_state.h"

#include "platform/gui/events.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace mdr::gui {

namespace {
bool caps_lock = false;
}  // namespace

bool caps_lock_on() { return caps_lock; }

void note_typed_key(int key_state, const std::string& text) {
    if (text.size() != 1) return;
    const char c = text[0];
    const bool upper = c >= 'A' && c <= 'Z';
    // Digits, punctuation and letters outside ASCII stop here, so the last known state stands.
    if (!upper && !(c >= 'a' && c <= 'z')) return;
    const bool shift = (key_state & shift_key) != 0;
    // Caps Lock is on when the case differs from what Shift alone gives: "A" without Shift sets
    // true, "A" with Shift sets false.
    caps_lock = upper != shift;
}

void forget_held_keys() {
    QWidget nobody;
    QKeyEvent let_go(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
    QApplication::sendEvent(&nobody, &let_go);
}

}  // namespace mdr::gui
