// Kept window pictures, one image per window, copied from and into the backing image.
#include "platform/gui/window_pictures.h"

#include <QImage>
#include <QPainter>

#include <unordered_map>

#include "platform/gui/widget_registry.h"

namespace mdr::gui {

namespace {

std::unordered_map<window_id, QImage>& kept() {
    static std::unordered_map<window_id, QImage> pictures;
    return pictures;
}

}  // namespace

void keep_window_picture(window_id w) {
    // A deep copy, since size_backing rewrites the backing's pixel memory in place and a shared
    // image would change with it.
    if (const QImage* backing = detail::backing_store(w)) kept()[w] = backing->copy();
}

bool restore_window_picture(window_id w, int dx, int dy) {
    QImage* backing = detail::backing_store(w);
    auto it = kept().find(w);
    if (!backing || it == kept().end() || it->second.size() != backing->size()) return false;
    {
        // The inner block ends the painter before the image is shown.
        QPainter p(backing);
        p.drawImage(dx, dy, it->second);
    }
    // Inside a paint this only records the rectangle, which paint_due shows afterwards.
    detail::show_backing(w, 0, 0, backing->width(), backing->height());
    return true;
}

// Erasing an id that has no picture does nothing.
void drop_window_picture(window_id w) { kept().erase(w); }

}  // namespace mdr::gui
