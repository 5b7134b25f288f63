// Pixel checks shared by the Shape drawing and Shape painting tests: an image under the
// view's Y-up mapping and ink found near a document point.
#pragma once

#include "platform/gui/draw.h"

namespace mdr::shape_test {

constexpr int side = 400;

// One document unit a pixel, Y up, the document origin in the middle of a side × side target.
inline void map_like_view(gui::draw_context& dc) {
    dc.set_map_mode(gui::map_mode::anisotropic);
    dc.set_mapping({{0, 0}, {1, 1}, {side / 2, side / 2}, {1, -1}});
}

inline gui::draw_context view_like_image() {
    gui::draw_context dc = gui::draw_context::for_image(side, side, gui::white);
    map_like_view(dc);
    return dc;
}

inline gui::colour at(const gui::draw_context& dc, gui::point p) { return dc.get_pixel(p).value_or(gui::white); }

// Ink within two pixels of p: edges may fall on either side of a mathematical line, and a
// figure's right and bottom edges lie inside its rectangle.
inline bool inked_near(const gui::draw_context& dc, gui::point p) {
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            if (at(dc, {p.x + dx, p.y + dy}) != gui::white) return true;
    return false;
}

}  // namespace mdr::shape_test
