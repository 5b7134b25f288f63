// Image targets and pixel checks shared by the tests of Link line forms and arrowheads: the
// figures are drawn with a dark pen and a red brush, so a pixel tells which one drew it.
#pragma once

#include <cmath>

#include "platform/gui/draw.h"

namespace mdr::link_test {

constexpr gui::colour ink = gui::rgb(0, 0, 160);
constexpr gui::colour fill = gui::rgb(200, 40, 40);

inline void select_tools(gui::draw_context& dc) {
    dc.set_pen({1, gui::pen_style::solid, ink});
    dc.set_brush({gui::brush_style::solid, fill});
}

// Mapped like the view: logical origin at the image's centre, Y up, one unit a pixel.
inline gui::draw_context view_image(int w = 400, int h = 400) {
    gui::draw_context dc = gui::draw_context::for_image(w, h);
    dc.set_map_mode(gui::map_mode::anisotropic);
    dc.set_mapping({{0, 0}, {1, 1}, {w / 2, h / 2}, {1, -1}});
    select_tools(dc);
    return dc;
}

// Plain pixels, y down, as a dialog's list row is drawn.
inline gui::draw_context row_image(int w, int h) {
    gui::draw_context dc = gui::draw_context::for_image(w, h);
    select_tools(dc);
    return dc;
}

// What the caller of a Link drawing computes from the end points.
inline double inv_len_of(gui::point a, gui::point b) {
    return 1.0 / (std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y) + 0.01);
}

inline bool same_pixels(const gui::draw_context& a, const gui::draw_context& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.device_pixel(x, y) != b.device_pixel(x, y)) return false;
    return true;
}

inline int count_of(const gui::draw_context& dc, gui::colour c) {
    int n = 0;
    for (int y = 0; y < dc.height(); ++y)
        for (int x = 0; x < dc.width(); ++x) n += dc.device_pixel(x, y) == c;
    return n;
}

inline int count_not_white(const gui::draw_context& dc) {
    return dc.width() * dc.height() - count_of(dc, gui::white);
}

// True when a pixel of colour c lies within `reach` pixels of the logical point p.
inline bool drawn_near(const gui::draw_context& dc, gui::point p, int reach = 2, gui::colour c = ink) {
    const gui::point d = dc.to_device(p);
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (dc.device_pixel(d.x + dx, d.y + dy) == c) return true;
    return false;
}

}  // namespace mdr::link_test
