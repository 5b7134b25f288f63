// The box around what a drawing left: every pixel that is not white.
#pragma once

#include <algorithm>
#include <optional>

#include "platform/gui/draw.h"
#include "shell/util/rect.h"

namespace mdr::testing_support {

// Inclusive pixel bounds; none when every pixel is white.
inline std::optional<rect> drawn_box(const gui::draw_context& dc) {
    std::optional<rect> box;
    for (int y = 0; y < dc.height(); ++y)
        for (int x = 0; x < dc.width(); ++x) {
            if (dc.device_pixel(x, y) == gui::white) continue;
            if (!box) box = rect{x, y, x, y};
            box = rect{std::min(box->left, x), std::min(box->top, y), std::max(box->right, x),
                       std::max(box->bottom, y)};
        }
    return box;
}

}  // namespace mdr::testing_support
