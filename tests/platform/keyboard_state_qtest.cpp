// The Caps Lock state learnt from key presses in a window: a letter in the case Shift does
// not give means Caps Lock is on; keys that type no letter leave the state as it was.
#include "platform/gui/keyboard_state.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/gui/widget_registry.h"
#include "platform/gui/windows.h"

namespace mdr::gui {
namespace {

void press(window_id w, int qt_key, Qt::KeyboardModifiers mods, const QString& text) {
    QKeyEvent key(QEvent::KeyPress, qt_key, mods, text);
    QApplication::sendEvent(detail::widget_of(w), &key);
}

TEST(KeyboardState, CapsLockFollowsTheTypedLetters) {
    const window_id w = create_window({window_kind::frame, no_window, "keys", {0, 0, 200, 100}, false, false, {}});
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        bool caps;
    } presses[] = {
        {Qt::Key_A, Qt::NoModifier, "a", false},
        {Qt::Key_A, Qt::NoModifier, "A", true},
        {Qt::Key_1, Qt::NoModifier, "1", true},  // no letter: unchanged
        {Qt::Key_F2, Qt::NoModifier, "", true},
        {Qt::Key_A, Qt::ShiftModifier, "A", false},
        {Qt::Key_A, Qt::ShiftModifier, "a", true},
    };
    for (const auto& p : presses) {
        press(w, p.key, p.mods, p.text);
        EXPECT_EQ(caps_lock_on(), p.caps) << p.text.toStdString();
    }
    destroy_window(w);
}

}  // namespace
}  // namespace mdr::gui
