// The held buttons and modifiers through the toolkit's application state.
#include "platform/gui/pointer_state.h"

#include <QGuiApplication>

#include "platform/gui/widget_registry.h"

namespace mdr::gui {

bool left_button_held() { return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0; }

int held_modifier_keys() { return detail::key_state_of(QGuiApplication::queryKeyboardModifiers()); }

}  // namespace mdr::gui
