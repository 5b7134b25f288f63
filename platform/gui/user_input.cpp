// A person's actions on scroll bars, keys and buttons, made through the toolkit so that the
// layer's own reporting and routing run as they do for a real click, drag or key.
#include "platform/gui/user_input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>

#include <cctype>
#include <functional>

#include "platform/gui/events.h"
#include "platform/gui/widget_registry.h"

namespace mdr::gui {

namespace {

// The bar reports end_scroll on the button's release, as after any click on it.
void release_button(QScrollBar* b) {
    const QPointF at(0, 0);
    QMouseEvent release(QEvent::MouseButtonRelease, at, b->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(b, &release);
}

}  // namespace

bool user_scroll_step(window_id w, int bar, int code) {
    QScrollBar* b = detail::scroll_bar_of(w, bar);
    if (!b) return false;
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (code) {
    case scroll_code::line_up: action = QAbstractSlider::SliderSingleStepSub; break;
    case scroll_code::line_down: action = QAbstractSlider::SliderSingleStepAdd; break;
    case scroll_code::page_up: action = QAbstractSlider::SliderPageStepSub; break;
    case scroll_code::page_down: action = QAbstractSlider::SliderPageStepAdd; break;
    case scroll_code::top: action = QAbstractSlider::SliderToMinimum; break;
    case scroll_code::bottom: action = QAbstractSlider::SliderToMaximum; break;
    default: return false;
    }
    b->triggerAction(action);
    // The handler may have destroyed the window.
    if (QScrollBar* still = detail::scroll_bar_of(w, bar)) release_button(still);
    return true;
}

bool user_press_thumb(window_id w, int bar) {
    QScrollBar* b = detail::scroll_bar_of(w, bar);
    if (!b) return false;
    b->setSliderDown(true);
    return true;
}

bool user_move_thumb(window_id w, int bar, int pos) {
    QScrollBar* b = detail::scroll_bar_of(w, bar);
    if (!b) return false;
    b->setSliderPosition(pos);
    return true;
}

bool user_release_thumb(window_id w, int bar) {
    QScrollBar* b = detail::scroll_bar_of(w, bar);
    if (!b) return false;
    b->setSliderDown(false);
    if (QScrollBar* still = detail::scroll_bar_of(w, bar)) release_button(still);
    return true;
}

namespace {

// The window the keyboard types into now: the focused top-level window, else the active one.
QWindow* keyboard_window() {
    if (QWindow* w = QGuiApplication::focusWindow()) return w;
    QWidget* active = QApplication::activeWindow();
    return active ? active->windowHandle() : nullptr;
}

// Runs after what the toolkit has queued so far, as input that arrives now would.
void queue_input(std::function<void()> deliver) {
    QMetaObject::invokeMethod(qApp, std::move(deliver), Qt::QueuedConnection);
}

}  // namespace

void user_type_later(int key, int key_state, const std::string& text) {
    const int k = detail::qt_key_of(key);
    if (!k || !QApplication::instance()) return;
    const Qt::KeyboardModifiers m = detail::modifiers_of(key_state);
    const QString typed = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    queue_input([k, m, typed] {
        for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QWindow* w = keyboard_window();
            if (!w) return;
            QKeyEvent e(t, k, m, typed);
            QCoreApplication::sendEvent(w, &e);
        }
    });
}

void user_type_text_later(const std::string& text) {
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool capital = std::isupper(u) != 0;
        user_type_later(std::toupper(u), capital ? shift_key : 0, std::string(1, c));
    }
}

bool user_click_later(window_id w, screen_point p, int button) {
    QWidget* c = detail::widget_of(w);
    if (!c || !c->isVisible()) return false;
    QPointer<QWidget> top = c->window();
    const QPoint global = c->mapToGlobal(QPoint(p.x, p.y));
    const Qt::MouseButton b = button == 1 ? Qt::RightButton : Qt::LeftButton;
    queue_input([top, global, b] {
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            if (!top || !top->windowHandle()) return;
            const QPointF local = top->mapFromGlobal(global);
            QMouseEvent e(t, local, local, global, b, t == QEvent::MouseButtonPress ? b : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(top->windowHandle(), &e);
        }
    });
    return true;
}

window_id focus_window() {
    for (QWidget* f = QApplication::focusWidget(); f; f = f->parentWidget())
        if (const window_id id = detail::id_of(f); id != no_window) return id;
    return no_window;
}

}  // namespace mdr::gui
