// Docking a modeless dialog: its top-level widget becomes a child widget of the parent's
// client area, so the window manager no longer frames or moves it.
#include "platform/gui/docked_dialog.h"

#include <QWidget>

#include "platform/gui/dialogs.h"
#include "platform/gui/widget_registry.h"

namespace mdr::gui {

void dock_dialog(window_id dlg, window_id parent) {
    QWidget* top = is_dialog(dlg) ? detail::widget_of(dlg) : nullptr;
    QWidget* host = detail::widget_of(parent);
    if (!top || !host) return;
    const bool shown = top->isVisible();
    top->setParent(host, Qt::Widget);
    top->setMinimumSize(0, 0);
    top->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    top->setAutoFillBackground(true);
    if (shown) top->show();
}

}  // namespace mdr::gui
