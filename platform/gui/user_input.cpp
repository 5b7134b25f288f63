// A person's actions on scroll bars, made through the toolkit bar so that the layer's own
// reporting runs as it does for a real click or drag.
#include "platform/gui/user_input.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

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

}  // namespace mdr::gui
