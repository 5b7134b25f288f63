// Emptying the items of a dialog's list box or combo box.
#include "platform/gui/list_items.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

#include "platform/gui/widget_registry.h"

namespace mdr::gui {

void clear_list_items(window_id dlg, int id) {
    QWidget* w = detail::dialog_control(dlg, id);
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        QSignalBlocker quiet(list);
        list->clear();
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QSignalBlocker quiet(combo);
        const QString typed = combo->isEditable() ? combo->currentText() : QString();
        combo->clear();
        if (combo->isEditable()) combo->setEditText(typed);
    }
}

}  // namespace mdr::gui
