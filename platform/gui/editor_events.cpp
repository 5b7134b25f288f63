// An editor widget's input offered to its window's handler first.
#include "platform/gui/editor_events.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "platform/gui/widget_registry.h"

namespace mdr::gui::detail {

// Turns Qt key, mouse, wheel, focus and size input into the window model's event and hands it to
// deliver. typed_char only computes a code; the caller passes it to offer_character as ch. Where
// an offer reports deliver's outcome, any result counts as taken, even 0, because only its
// presence is tested.
int typed_char(const QKeyEvent* ke) {
    const Qt::KeyboardModifiers m = ke->modifiers();
    if (m & Qt::AltModifier) return 0;
    const int k = ke->key();
    // This returns for every Ctrl combination, so Ctrl+Enter or Ctrl+Tab gives 0 and never reaches
    // the tests below. Ctrl+C gives 1 + 2 = 3.
    if (m & Qt::ControlModifier) return k >= Qt::Key_A && k <= Qt::Key_Z ? 1 + (k - Qt::Key_A) : 0;
    if (k == Qt::Key_Return || k == Qt::Key_Enter) return 13;
    if (k == Qt::Key_Tab) return 9;
    if (k == Qt::Key_Backspace) return 8;
    QString t = ke->text();
    if (t.isEmpty() || !t[0].isPrint()) return 0;
    // Only the first UTF-16 unit counts: 233 passes unchanged, 8364 becomes '?'.
    return t[0].unicode() < 256 ? t[0].unicode() : '?';
}

bool offer_keydown(window_id w, const QKeyEvent* ke) {
    event e;
    e.kind = event_kind::keydown;
    e.key = virtual_key(ke->key());
    e.key_state = key_state_of(ke->modifiers());
    e.text = ke->text().toStdString();
    // A key that virtual_key maps to 0 is not delivered at all and counts as not taken.
    return e.key && deliver(w, e).has_value();
}

bool offer_help_key(window_id w, const QKeyEvent* ke) {
    if (ke->key() != Qt::Key_F1) return false;
    deliver_help(w, native_event(native_message::help));
    // True whatever the help delivery led to, so the caller does not treat F1 as unhandled.
    return true;
}

bool offer_character(window_id w, int ch, const QKeyEvent* ke) {
    event e;
    e.kind = event_kind::character;
    e.key = ch;
    e.key_state = key_state_of(ke->modifiers());
    e.text = ke->text().toStdString();
    return deliver(w, e).has_value();
}

bool offer_keyup(window_id w, const QKeyEvent* ke) {
    event e;
    e.kind = event_kind::keyup;
    e.key = virtual_key(ke->key());
    e.key_state = key_state_of(ke->modifiers());
    return e.key && deliver(w, e).has_value();
}

bool offer_mouse(window_id w, event_kind kind, const QMouseEvent* me) {
    event e;
    e.kind = kind;
    e.x = static_cast<int>(me->position().x());
    e.y = static_cast<int>(me->position().y());
    e.key_state = key_state_of(me->modifiers());
    // A move has no single causing button, so the held ones form a mask: left and middle give 1 |
    // 4 = 5. Other kinds carry an index, where middle is 2.
    if (kind == event_kind::mousemove)
        e.button = (me->buttons() & Qt::LeftButton ? 1 : 0) | (me->buttons() & Qt::RightButton ? 2 : 0) |
                   (me->buttons() & Qt::MiddleButton ? 4 : 0);
    else
        e.button = me->button() == Qt::RightButton ? 1 : me->button() == Qt::MiddleButton ? 2 : 0;
    return deliver(w, e).has_value();
}

bool offer_wheel(window_id w, const QWheelEvent* we) {
    event e = native_event(native_message::mouse_wheel, we->angleDelta().y(), key_state_of(we->modifiers()));
    e.x = we->angleDelta().x();
    return deliver(w, e).has_value();
}

void offer_focus(window_id w, bool gained) {
    event e;
    e.kind = gained ? event_kind::getfocus : event_kind::losefocus;
    // The handler's answer is dropped: a focus change is only reported and cannot be refused here.
    deliver(w, e);
}

void offer_size(window_id w, int width, int height) {
    event e;
    e.kind = event_kind::size;
    e.x = width;
    e.y = height;
    deliver(w, e);
}

}  // namespace mdr::gui::detail
