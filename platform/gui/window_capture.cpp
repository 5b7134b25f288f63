// Window grabs through the toolkit's own rendering of a widget.
#include "platform/gui/window_capture.h"

#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <cstddef>

#include "platform/gui/widget_registry.h"

namespace mdr::gui {

namespace {

// The image's pixels, opaque, as the picture kit holds them.
pictkit::picture picture_of_pixels(const QImage& image) {
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    pictkit::picture out;
    out.width = img.width();
    out.height = img.height();
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(img.constScanLine(y));
        std::uint32_t* to = out.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width);
        for (int x = 0; x < out.width; ++x) to[x] = line[x] | 0xFF000000u;
    }
    return out;
}

// The grab in device pixels of the screen's scale, as the toolkit renders it; a picture
// over the kit's size limits is refused like any other.
std::optional<pictkit::picture> picture_of_image(const QImage& grabbed) {
    if (grabbed.isNull()) return std::nullopt;
    pictkit::check_picture_size(grabbed.width(), grabbed.height());
    return picture_of_pixels(grabbed);
}

}  // namespace

std::optional<pictkit::picture> grab_window_picture(window_id w) {
    QWidget* whole = detail::frame_of(w);
    if (!whole) whole = detail::widget_of(w);
    if (!whole) return std::nullopt;
    return picture_of_image(whole->grab().toImage());
}

std::optional<pictkit::picture> grab_window_picture(window_id w, const screen_rect& part) {
    QWidget* client = detail::widget_of(w);
    if (!client) return std::nullopt;
    const QRect wanted = QRect(QPoint(part.left, part.top), QPoint(part.right - 1, part.bottom - 1)).normalized();
    const QRect inside = wanted.intersected(client->rect());
    if (inside.isEmpty()) return std::nullopt;
    return picture_of_image(client->grab(inside).toImage());
}

pictkit::picture picture_of_drawing(const draw_context& dc) { return picture_of_pixels(detail::image_of_picture(dc)); }

}  // namespace mdr::gui
