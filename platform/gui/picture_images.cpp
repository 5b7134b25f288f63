// Pictures of the program turned into toolkit images for the controls that show them, and
// the controls' own looks turned back into pictures.
#include <QImage>

#include "platform/gui/draw.h"
#include "platform/gui/widget_registry.h"

namespace mdr::gui::detail {

// Copies pixels between the program's pictures and the toolkit's images, one function for each
// direction. Both raise width and height to at least 1, so even an empty source gives a usable
// result, and pixels the picture cannot supply turn white.
QImage image_of_picture(const draw_context& picture) {
    QImage out(std::max(1, picture.width()), std::max(1, picture.height()), QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const colour c = picture.device_pixel(x, y).value_or(white);
            out.setPixel(x, y, qRgb(red_of(c), green_of(c), blue_of(c)));
        }
    return out;
}

draw_context picture_of_image(const QImage& image) {
    const QImage rgb_image = image.convertToFormat(QImage::Format_RGB888);
    draw_context dc = draw_context::for_image(std::max(1, rgb_image.width()), std::max(1, rgb_image.height()));
    if (rgb_image.isNull()) return dc;
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(rgb_image.width()) * static_cast<std::size_t>(rgb_image.height()) * 3);
    // Scan lines are padded to a multiple of 4 bytes: 5 pixels take 15 bytes but 16 in memory.
    // Copying line by line leaves the padding out, as the packed buffer needs.
    for (int y = 0; y < rgb_image.height(); ++y) {
        const uchar* line = rgb_image.constScanLine(y);
        rgb.insert(rgb.end(), line, line + rgb_image.width() * 3);
    }
    dc.draw_rgb_image(0, 0, rgb_image.width(), rgb_image.height(), rgb, rgb_image.width(), rgb_image.height());
    return dc;
}

}  // namespace mdr::gui::detail
