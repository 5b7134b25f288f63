// Finding the visible descendants of a window through the toolkit's widget tree.
#include "platform/gui/covering_windows.h"

#include <QtWidgets/QWidget>

#include "platform/gui/widget_registry.h"

namespace mdr::gui {

std::vector<covering_window> windows_covering(window_id w) {
    std::vector<covering_window> out;
    QWidget* top = detail::widget_of(w);
    if (!top) return out;
    for (QWidget* c : top->findChildren<QWidget*>()) {
        const window_id id = detail::id_of(c);
        // A window with scroll bars has a box around its client; only the client counts.
        if (id == no_window || id == w || detail::widget_of(id) != c || !c->isVisibleTo(top)) continue;
        const QPoint o = c->mapTo(top, QPoint(0, 0));
        out.push_back({id, o.x(), o.y()});
    }
    return out;
}

}  // namespace mdr::gui
