// Point styles and their samples.
#include "entities/point_services.h"

namespace mdr {

// pos  code  size  name
const std::array<point_para_row, 8> point_para_{{
    {0, 1, 5, "Dots"},
    {1, 7, 2, "Dot"},
    {2, 2, 12, "Cross"},
    {3, 3, 12, "Cross"},
    {4, 5, 12, "Square"},
    {5, 4, 12, "Circle"},
    {6, 6, 11, "Triangle"},
    {7, 8, 12, "Sphere"},
}};

// The switch goes by the stored code, not the list position, and the two differ: position 4 holds
// code 5 and draws the square, position 5 holds code 4 and draws the circle. Several styles
// replace the brush, so the caller's brush is kept here and set again after the switch.
void draw_point_sample(gui::draw_context& dc, int pos, int ym) {
    if (pos < 0 || pos >= static_cast<int>(point_para_.size())) return;
    const gui::brush kept = dc.state().brush;
    const gui::colour ink = dc.state().pen.col;
    switch (point_para_[static_cast<std::size_t>(pos)].code) {
    case 1:
        // Pixels take no pen, so the pen's colour is passed explicitly.
        for (gui::point p : {gui::point{8, ym - 2}, gui::point{12, ym - 2}, gui::point{8, ym + 3}, gui::point{12, ym + 3}})
            dc.set_pixel(p, ink);
        break;
    case 7:
        dc.ellipse(9, ym - 1, 11, ym + 1);
        break;
    case 2:
        dc.line({10, ym + 4}, {10, ym - 3});
        dc.line({14, ym}, {7, ym});
        break;
    case 3:
        dc.line({14, ym + 4}, {7, ym - 3});
        dc.line({14, ym - 3}, {7, ym + 4});
        break;
    case 5:
        // Hollow, so that only the outline is drawn over the item's background.
        dc.set_brush({gui::brush_style::hollow, kept.col});
        dc.rectangle(6, ym - 4, 14, ym + 4);
        break;
    case 4:
        dc.set_brush({gui::brush_style::hollow, kept.col});
        dc.ellipse(6, ym - 4, 14, ym + 4);
        break;
    case 6: {
        // The first corner is repeated at the end because a polyline does not close itself.
        const gui::point tri[] = {{10, ym - 3}, {13, ym + 2}, {6, ym + 2}, {10, ym - 3}};
        dc.polyline(tri);
        break;
    }
    case 8:
        dc.set_brush({gui::brush_style::solid, gui::black});
        dc.ellipse(6, ym - 4, 14, ym + 4);
        break;
    default:
        break;
    }
    dc.set_brush(kept);
}

}  // namespace mdr
