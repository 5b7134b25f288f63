// The left button's state from the toolkit, and a bounded wait for events.
#include "platform/gui/mouse_state.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>

#include "platform/gui/widget_registry.h"
#include "platform/gui/windows.h"

namespace mdr::gui {

namespace {
std::function<bool()> button_source;
std::function<int()> modifier_source;
}  // namespace

bool left_button_down() {
    if (button_source) return button_source();
    if (!QGuiApplication::instance()) return false;
    return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
}

int held_modifier_keys() {
    if (modifier_source) return modifier_source();
    return detail::key_state_of(QGuiApplication::queryKeyboardModifiers());
}

void set_modifier_keys_source(std::function<int()> source) { modifier_source = std::move(source); }

void set_left_button_source(std::function<bool()> source) { button_source = std::move(source); }

void wait_for_events(int ms) {
    QElapsedTimer clock;
    clock.start();
    // Short sleeps between passes, so a held button does not spin the processor.
    do {
        process_pending_events();
        if (clock.elapsed() >= ms) break;
        QThread::msleep(2);
    } while (clock.elapsed() < ms);
}

}  // namespace mdr::gui
