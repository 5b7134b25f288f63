// Small drawing procedures every drawing shares: the arc of a curvature, Bezier curves and
// their samples, marks and handles, the ellipse and box bodies of Objects with the shaded
// ball, and colour helpers. Each draws with the pen, brush and draw mode selected on the
// target, in the target's logical units.
#pragma once

#include <array>

#include "platform/gui/draw.h"
#include "shell/util/rect.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Curves

struct arc_geometry {
    double radius = 0.0;
    gui::point t1;  // one radius from (x1, y1) along the tangent there
    gui::point t2;  // the same at (x2, y2)
    friend bool operator==(const arc_geometry&, const arc_geometry&) = default;
};

// Draws the arc from (x1, y1) to (x2, y2) whose bulge the curvature sets (0 flat, 60 a
// quarter circle, 70 a half circle) and returns its radius and tangent points. Equal end
// points give radius 0; an arc too large for the coordinates is not drawn.
arc_geometry draw_arc(gui::draw_context& dc, int curvature, int x2, int y2, int x1, int y1);

// One cubic curve from p[0] to p[3] with controls p[1] and p[2].
void draw_bezier(gui::draw_context& dc, const std::array<gui::point, 4>& p);

// One coordinate of the cubic curve sampled at t = 1.0, 0.9, ..., 0.0.
std::array<int, 11> bezier_coords(int c0, int c1, int c2, int c3);

// ---------------------------------------------------------------- [SECTION] Marks

void draw_point_circle(gui::draw_context& dc, int x, int y);
void draw_cross(gui::draw_context& dc, int x, int y, int half);
void draw_handle_square(gui::draw_context& dc, int x, int y);
// Selects a black hairline pen and a solid white brush and draws the eight handles.
void draw_resize_handles(gui::draw_context& dc, const rect& r);

// ---------------------------------------------------------------- [SECTION] Bodies

// shade 0: an ellipse in r; 1: the shaded ball.
void draw_object_ellipse(gui::draw_context& dc, int shade, const rect& r);
// Four ellipses in shades of the current brush's colour; a plain ellipse on a printer page
// or the Overview. Leaves pen and brush in that colour.
void draw_shaded_ellipse(gui::draw_context& dc, const rect& r);
// flag 0: an ellipse; 1: a rounded rectangle whose corners are as high as r.
void draw_ellipse_or_capsule(gui::draw_context& dc, int flag, const rect& r);
// A rectangle in r; flag is accepted and ignored.
void draw_object_box(gui::draw_context& dc, int flag, const rect& r);

// ---------------------------------------------------------------- [SECTION] Colours

struct rgb_parts {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const rgb_parts&, const rgb_parts&) = default;
};
rgb_parts split_rgb(gui::colour c);

// Each result has every channel of c multiplied by its factor and divided by 128.
std::array<gui::colour, 3> shade_colors(gui::colour c, int f1, int f2, int f3);

// Selects a solid brush and a hairline solid pen of colour c.
void set_fill_color(gui::colour c, gui::draw_context& dc);

}  // namespace mdr
