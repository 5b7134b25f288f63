// Small drawing procedures every drawing shares: the arc of a curvature, Bezier curves,
// marks and handles, ellipse and box bodies, colour helpers.
#include "render/primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "shell/util/numeric.h"
#include "viewport/view_mapping.h"

namespace mdr {

namespace {

using wide = std::int64_t;

bool fits_int(double v) {
    return std::isfinite(v) && std::round(v) >= std::numeric_limits<int>::min() &&
           std::round(v) <= std::numeric_limits<int>::max();
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Curves

arc_geometry draw_arc(gui::draw_context& dc, int curvature, int x2, int y2, int x1, int y1) {
    // Everything in doubles: the sums and the centre of a flat arc leave the int range long
    // before the end points do.
    const double k = 6.0 - 0.1 * curvature;
    const double mx = (static_cast<double>(x1) + x2) * 0.5;
    const double my = (static_cast<double>(y1) + y2) * 0.5;
    const double qx = mx + (y1 - my);
    const double qy = my - (x1 - mx);
    const double zx = (k + 1.0) * qx - k * mx;
    const double zy = (k + 1.0) * qy - k * my;

    arc_geometry g;
    g.radius = std::hypot(x2 - zx, y2 - zy);
    g.t1 = {round_to_int(x1 - (y1 - zy)), round_to_int(y1 + (x1 - zx))};
    g.t2 = {round_to_int(x2 + (y2 - zy)), round_to_int(y2 - (x2 - zx))};

    // A circle whose box the coordinates cannot hold is left undrawn; the caller still gets
    // its radius and the (clamped) tangent points.
    const double left = zx - g.radius, right = zx + g.radius;
    const double top = zy + g.radius, bottom = zy - g.radius;
    if (!fits_int(left) || !fits_int(right) || !fits_int(top) || !fits_int(bottom)) return g;
    dc.arc(round_to_int(left), round_to_int(top), round_to_int(right), round_to_int(bottom), {x1, y1}, {x2, y2});
    return g;
}

void draw_bezier(gui::draw_context& dc, const std::array<gui::point, 4>& p) { dc.bezier(p); }

std::array<int, 11> bezier_coords(int c0, int c1, int c2, int c3) {
    const wide c = 3 * (wide{c1} - c0);
    const wide b = 3 * (wide{c2} - c1) - c;
    const wide a = wide{c3} - c0 - c - b;
    std::array<int, 11> out{};
    out[0] = c3;
    for (int i = 9; i >= 1; --i) {
        const wide s = (a * i * i * i + 10 * b * i * i + 100 * c * i) / 1000 + c0;
        out[static_cast<std::size_t>(10 - i)] = saturate_int(s);
    }
    out[10] = c0;
    return out;
}

// ---------------------------------------------------------------- [SECTION] Marks

void draw_point_circle(gui::draw_context& dc, int x, int y) {
    dc.ellipse(saturate_int(wide{x} - 14), saturate_int(wide{y} + 14), saturate_int(wide{x} + 14), saturate_int(wide{y} - 14));
}

void draw_cross(gui::draw_context& dc, int x, int y, int half) {
    dc.line({saturate_int(wide{x} - half), y}, {saturate_int(wide{x} + half), y});
    dc.line({x, saturate_int(wide{y} + half)}, {x, saturate_int(wide{y} - half)});
}

void draw_handle_square(gui::draw_context& dc, int x, int y) {
    dc.rectangle(saturate_int(wide{x} - 12), saturate_int(wide{y} - 12), saturate_int(wide{x} + 12), saturate_int(wide{y} + 12));
}

void draw_resize_handles(gui::draw_context& dc, const rect& r) {
    dc.set_pen({0, gui::pen_style::solid, gui::black});
    dc.set_brush({gui::brush_style::solid, gui::white});
    const int mid_x = saturate_int((wide{r.left} + r.right) / 2);
    const int mid_y = saturate_int((wide{r.top} + r.bottom) / 2);
    const gui::point at[] = {{r.left, r.top},    {r.right, r.top},   {r.right, r.bottom}, {r.left, r.bottom},
                             {mid_x, r.top},     {mid_x, r.bottom},  {r.left, mid_y},     {r.right, mid_y}};
    for (const gui::point& p : at) draw_handle_square(dc, p.x, p.y);
}

// ---------------------------------------------------------------- [SECTION] Bodies

void draw_object_ellipse(gui::draw_context& dc, int shade, const rect& r) {
    if (shade == 1)
        draw_shaded_ellipse(dc, r);
    else
        dc.ellipse(r.left, r.top, r.right, r.bottom);
}

void draw_shaded_ellipse(gui::draw_context& dc, const rect& r) {
    // Printer pages and the small Overview get the plain body.
    if (dc.kind() == gui::target_kind::printer || is_overview_target(dc)) {
        dc.ellipse(r.left, r.top, r.right, r.bottom);
        return;
    }
    const gui::colour c0 = dc.state().brush.col;
    const auto [c118, c104, c90] = shade_colors(c0, 118, 104, 90);

    // dx is negative for a rectangle with Left < Right and dy positive for Top > Bottom, so
    // each inflate below shrinks and each offset moves toward Left and Top.
    const wide dx = (wide{r.left} - r.right) / 40;
    const wide dy = (wide{r.top} - r.bottom) / 40;
    const auto inflate = [](const rect& s, wide a, wide b) {
        return rect{saturate_int(s.left - a), saturate_int(s.top - b), saturate_int(s.right + a), saturate_int(s.bottom + b)};
    };
    const auto offset = [](const rect& s, wide a, wide b) {
        return rect{saturate_int(s.left + a), saturate_int(s.top + b), saturate_int(s.right + a), saturate_int(s.bottom + b)};
    };
    const rect r1 = inflate(r, 2 * dx, 2 * dy);
    const rect r2 = inflate(r1, 2 * dx, 2 * dy);
    const rect r3 = offset(r2, dx, dy);
    const rect r4 = offset(inflate(r2, 2 * dx, 2 * dy), dx, dy);

    dc.set_brush({gui::brush_style::solid, c90});
    dc.set_pen({1, gui::pen_style::solid, gui::black});
    dc.ellipse(r.left, r.top, r.right, r.bottom);
    set_fill_color(c104, dc);
    dc.ellipse(r1.left, r1.top, r1.right, r1.bottom);
    set_fill_color(c118, dc);
    dc.ellipse(r3.left, r3.top, r3.right, r3.bottom);
    set_fill_color(c0, dc);
    dc.ellipse(r4.left, r4.top, r4.right, r4.bottom);
}

void draw_ellipse_or_capsule(gui::draw_context& dc, int flag, const rect& r) {
    if (flag == 1) {
        const int h = saturate_int(wide{r.top} - r.bottom);
        dc.round_rect(r.left, r.top, r.right, r.bottom, h, h);
    } else {
        dc.ellipse(r.left, r.top, r.right, r.bottom);
    }
}

void draw_object_box(gui::draw_context& dc, int /*flag*/, const rect& r) {
    dc.rectangle(r.left, r.top, r.right, r.bottom);
}

// ---------------------------------------------------------------- [SECTION] Colours

rgb_parts split_rgb(gui::colour c) { return {gui::red_of(c), gui::green_of(c), gui::blue_of(c)}; }

std::array<gui::colour, 3> shade_colors(gui::colour c, int f1, int f2, int f3) {
    // A channel is kept within 0..255 so that a factor above 128 cannot spill into the next.
    const auto scaled = [c](int f) {
        const auto channel = [f](int v) { return static_cast<int>(std::clamp<wide>(wide{v} * f / 128, 0, 255)); };
        return gui::rgb(channel(gui::red_of(c)), channel(gui::green_of(c)), channel(gui::blue_of(c)));
    };
    return {scaled(f1), scaled(f2), scaled(f3)};
}

void set_fill_color(gui::colour c, gui::draw_context& dc) {
    dc.set_brush({gui::brush_style::solid, c});
    dc.set_pen({1, gui::pen_style::solid, c});
}

}  // namespace mdr
