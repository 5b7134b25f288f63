// Showing drawn pixels without returning to the event loop.
#include "platform/gui/screen_refresh.h"

#include <QtCore/QEventLoop>
#include <QtWidgets/QApplication>

#include "platform/gui/widget_registry.h"

namespace mdr::gui {

void show_drawing_now() {
    if (!QApplication::instance()) return;
    // Held handlers keep the program's tables out of reach of every event the toolkit
    // delivers here; paints then only copy the backing images.
    detail::hold_handlers();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    detail::release_handlers();
}

}  // namespace mdr::gui
