// The line forms of Links, the rounded corner and the spiral and sawtooth runs. Geometry is
// worked in doubles and rounded only when drawn; coordinates beyond the int range are
// clamped to it.
#include "render/link_forms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <optional>

#include "render/arrowheads.h"
#include "render/primitives.h"
#include "shell/util/numeric.h"

namespace mdr {

namespace {

using wide = std::int64_t;

// Spiral and sawtooth steps are capped so that no Link, however long or however small its
// inv_len, costs more than this many arcs or teeth.
constexpr int max_run_steps = 10000;


struct vec {
    double x = 0.0;
    double y = 0.0;
};

vec operator+(vec a, vec b) { return {a.x + b.x, a.y + b.y}; }
vec operator-(vec a, vec b) { return {a.x - b.x, a.y - b.y}; }
vec operator*(double k, vec a) { return {k * a.x, k * a.y}; }

vec real(gui::point p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }
gui::point rounded(vec v) { return {round_to_int(v.x), round_to_int(v.y)}; }

// A quarter turn counter-clockwise (Y up).
vec perp(vec v) { return {-v.y, v.x}; }

// The point about n units from pb towards pa, for end points 1 / inv_len − 0.01 apart.
vec inset(vec pa, vec pb, double n, double inv_len) { return pb + (n * inv_len) * (pa - pb); }

// Both ends of the Link, with heads at either end.
struct link_ends {
    gui::point p1, p2;
    int head_count, tail_count, head_style, tail_style;
    double inv_len;
};

void standard_heads(const link_ends& e, gui::draw_context& dc) {
    draw_link_head(28, e.head_count, e.head_style, dc, e.inv_len, e.p1, e.p2);
    draw_link_head(28, e.tail_count, e.tail_style, dc, e.inv_len, e.p2, e.p1);
}

// ---------------------------------------------------------------- [SECTION] Forms

void draw_straight(const link_ends& e, gui::draw_context& dc) {
    dc.line(e.p1, e.p2);
    // Under about 20 units there is no room for a head.
    if (e.inv_len > 0.05) return;
    standard_heads(e, dc);
}

void draw_right_angled(int form, int curvature, const link_ends& e, gui::draw_context& dc) {
    const auto [x1, y1] = e.p1;
    const auto [x2, y2] = e.p2;
    const gui::point m{saturate_int((wide{x1} + x2) / 2), saturate_int((wide{y1} + y2) / 2)};
    switch (form) {
    case link_form::v_h:
        draw_elbow(curvature, dc, e.p2, {x1, y2}, e.p1);
        draw_horizontal_head(e.head_count, e.head_style, dc, x1, x2, y2);
        draw_vertical_head(e.tail_count, e.tail_style, dc, y2, x1, y1);
        break;
    case link_form::h_v:
        draw_elbow(curvature, dc, e.p1, {x2, y1}, e.p2);
        draw_vertical_head(e.head_count, e.head_style, dc, y1, x2, y2);
        draw_horizontal_head(e.tail_count, e.tail_style, dc, x2, x1, y1);
        break;
    case link_form::v_h_v:
        draw_elbow(curvature, dc, m, {x1, m.y}, e.p1);
        draw_elbow(curvature, dc, m, {x2, m.y}, e.p2);
        draw_vertical_head(e.head_count, e.head_style, dc, y1, x2, y2);
        draw_vertical_head(e.tail_count, e.tail_style, dc, y2, x1, y1);
        break;
    default:  // link_form::h_v_h
        draw_elbow(curvature, dc, e.p1, {m.x, y1}, m);
        draw_elbow(curvature, dc, e.p2, {m.x, y2}, m);
        draw_horizontal_head(e.head_count, e.head_style, dc, x1, x2, y2);
        draw_horizontal_head(e.tail_count, e.tail_style, dc, x2, x1, y1);
        break;
    }
}

// Curve 1 bulges to one side and Curve 2 to the other; each arrowhead pulls its end of the
// arc back by 10 units and aside, and the heads follow the arc's tangents.
void draw_curve(int form, int curvature, const link_ends& e, gui::draw_context& dc) {
    // The setting is 0..15; anything else is read as the nearer end of that range.
    const int c = std::clamp(curvature, 0, 15);
    const int cv = 70 - (16 - c) * (16 - c) * (16 - c) / 64;
    const vec p1 = real(e.p1), p2 = real(e.p2);
    const vec a = inset(p1, p2, 10.0 * e.head_count, e.inv_len);
    const vec b = inset(p2, p1, 10.0 * e.tail_count, e.inv_len);
    if (form == link_form::curve1) {
        const gui::point q1 = rounded(a + perp(p2 - a)), q2 = rounded(b - perp(p1 - b));
        const arc_geometry g = draw_arc(dc, cv, q2.x, q2.y, q1.x, q1.y);
        const double inv_r = 1.0 / (g.radius + 0.01);
        draw_link_head(28, e.head_count, e.head_style, dc, inv_r, g.t1, q1);
        draw_link_head(28, e.tail_count, e.tail_style, dc, inv_r, g.t2, q2);
    } else {
        const gui::point q1 = rounded(a - perp(p2 - a)), q2 = rounded(b + perp(p1 - b));
        const arc_geometry g = draw_arc(dc, cv, q1.x, q1.y, q2.x, q2.y);
        const double inv_r = 1.0 / (g.radius + 0.01);
        draw_link_head(28, e.tail_count, e.tail_style, dc, inv_r, g.t1, q2);
        draw_link_head(28, e.head_count, e.head_style, dc, inv_r, g.t2, q1);
    }
}

// A quarter of the ellipse centred at (x2, y1); Links nearly level are drawn straight.
void draw_quarter_arc(const link_ends& e, gui::draw_context& dc) {
    const auto [x1, y1] = e.p1;
    const auto [x2, y2] = e.p2;
    if (std::abs(wide{y2} - y1) < 15) {
        draw_straight(e, dc);
        return;
    }
    draw_horizontal_head(e.head_count, e.head_style, dc, x1, x2, y2);
    draw_vertical_head(e.tail_count, e.tail_style, dc, y2, x1, y1);
    const int right = saturate_int(2 * wide{x2} - x1), bottom = saturate_int(2 * wide{y1} - y2);
    const bool p1_first = (wide{y2} - y1 >= 0) != (wide{x2} - x1 >= 0);
    if (p1_first)
        dc.arc(x1, y2, right, bottom, e.p1, e.p2);
    else
        dc.arc(x1, y2, right, bottom, e.p2, e.p1);
}

// A wedge 50 units wide about 25 units from the first end, pointed at the second.
void draw_tapered(const link_ends& e, gui::draw_context& dc) {
    const double d = std::round(1.0 / e.inv_len - 25.0);
    if (!(d >= 0.0)) {
        // A Link shorter than the wedge's base would turn the wedge round behind its
        // second end; it is drawn as a plain line instead.
        dc.line(e.p1, e.p2);
    } else {
        const vec p1 = real(e.p1), p2 = real(e.p2);
        const vec a = inset(p1, p2, d, e.inv_len);
        const std::array<gui::point, 3> wedge{rounded(a + perp(p1 - a)), e.p2, rounded(a - perp(p1 - a))};
        dc.polygon(wedge);
    }
    standard_heads(e, dc);
}

void draw_double(const link_ends& e, gui::draw_context& dc) {
    const vec p1 = real(e.p1), p2 = real(e.p2);
    const vec a = inset(p1, p2, 10.0, e.inv_len);
    const vec b = inset(p2, p1, 10.0, e.inv_len);
    dc.line(rounded(a + perp(p2 - a)), rounded(b - perp(p1 - b)));
    dc.line(rounded(a - perp(p2 - a)), rounded(b + perp(p1 - b)));
    draw_link_head(15, e.head_count, e.head_style, dc, e.inv_len, e.p1, e.p2);
    draw_link_head(15, e.tail_count, e.tail_style, dc, e.inv_len, e.p2, e.p1);
}

// Slope-Horz: 45 degrees from the first end, then level; Horz-Slope the other way round.
void draw_slope(int form, const link_ends& e, gui::draw_context& dc) {
    const auto [x1, y1] = e.p1;
    const auto [x2, y2] = e.p2;
    const wide s = wide{x2} - x1 >= 0 ? 1 : -1;
    const wide a = std::abs(wide{y2} - y1);
    if (form == link_form::slope_horz) {
        const gui::point k{saturate_int(x1 + s * a), y2};
        draw_elbow(0, dc, e.p1, k, e.p2);
        draw_horizontal_head(e.head_count, e.head_style, dc, k.x, x2, y2);
        draw_link_head(28, e.tail_count, e.tail_style, dc, 1.0 / (a * 1.4142 + 0.01), k, e.p1);
    } else {
        const gui::point k{saturate_int(x2 - s * a), y1};
        draw_elbow(0, dc, e.p1, k, e.p2);
        draw_link_head(28, e.head_count, e.head_style, dc, 1.0 / (a * 1.4142 + 0.001), k, e.p2);
        draw_horizontal_head(e.tail_count, e.tail_style, dc, k.x, x1, y1);
    }
}

// round(per_unit / inv_len) steps along the Link, capped; 0 when the Link is too short for
// one (or inv_len is not a length).
int step_count(double per_unit, double inv_len) {
    const double n = per_unit / inv_len;
    if (!(n >= 0.5)) return 0;
    return n >= max_run_steps ? max_run_steps : round_to_int(n);
}

// The arrowheads at either end leave one step each empty; the counts are taken within
// 0..n so that the run's bounds hold whatever the Link's end settings.
struct run_bounds {
    int first;
    int end;
};
run_bounds run_steps(int n, const link_ends& e) {
    return {std::clamp(e.tail_count, 0, n), n - std::clamp(e.head_count, 0, n)};
}

void draw_spiral(const link_ends& e, gui::draw_context& dc) {
    const int n = step_count(0.05, e.inv_len);
    if (n == 0) {
        draw_straight(e, dc);
        return;
    }
    const double dx = (static_cast<double>(e.p2.x) - e.p1.x) / n;
    const double dy = (static_cast<double>(e.p2.y) - e.p1.y) / n;
    const double h = 0.5 / (n * e.inv_len);
    const run_bounds r = run_steps(n, e);
    draw_spiral_run(dc, r.first, r.end, e.p1.x + r.first * dx, e.p1.y + r.first * dy, h, dx, dy);
    standard_heads(e, dc);
}

void draw_sawtooth(const link_ends& e, gui::draw_context& dc) {
    const int n = step_count(0.03, e.inv_len);
    if (n == 0) {
        draw_straight(e, dc);
        return;
    }
    const vec p1 = real(e.p1), p2 = real(e.p2);
    const vec a = inset(p2, p1, 10.0, e.inv_len);
    const vec z1 = p1 + perp(a - p1), z2 = p1 - perp(a - p1);
    const vec d = (1.0 / n) * (p2 - p1);
    const run_bounds r = run_steps(n, e);
    const vec u = z2 + static_cast<double>(r.first) * d;
    const vec v = z1 + (r.first + 0.5) * d;
    draw_sawtooth_run(dc, r.first, r.end, u.x, u.y, v.x, v.y, d.x, d.y);
    standard_heads(e, dc);
}

void draw_bezier_form(const link_ends& e, gui::point c1, gui::point c2, gui::draw_context& dc) {
    draw_bezier(dc, {e.p1, c1, c2, e.p2});
    // The sum of the coordinate distances stands in for the length of each end's tangent.
    const double inv_h = 1.2 / ((std::abs(wide{c2.x} - e.p2.x) + std::abs(wide{c2.y} - e.p2.y)) + 0.1);
    const double inv_t = 1.2 / ((std::abs(wide{e.p1.x} - c1.x) + std::abs(wide{e.p1.y} - c1.y)) + 0.1);
    draw_link_head(28, e.head_count, e.head_style, dc, inv_h, c2, e.p2);
    draw_link_head(28, e.tail_count, e.tail_style, dc, inv_t, c1, e.p1);
}

// The point an end of a curve leaves towards: its control point, or when that sits on the
// end the next control point or the far end, as the curve's tangent there does. None when
// all four points coincide.
std::optional<gui::point> curve_aim(gui::point end, std::initializer_list<gui::point> along) {
    for (gui::point p : along)
        if (p != end) return p;
    return std::nullopt;
}

double inverse_distance(gui::point a, gui::point b) {
    return 1.0 / std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

// Two curves that leave the first end 60 units apart and meet at the second.
void draw_organic(const link_ends& e, gui::point c1, gui::point c2, gui::draw_context& dc) {
    const std::optional<gui::point> tail_aim = curve_aim(e.p1, {c1, c2, e.p2});
    const std::optional<gui::point> head_aim = curve_aim(e.p2, {c2, c1, e.p1});
    const double inv_c1 = tail_aim ? inverse_distance(e.p1, *tail_aim) : 0.0;
    const vec p1 = real(e.p1);
    const vec a = tail_aim ? p1 + (30.0 * inv_c1) * (real(*tail_aim) - p1) : p1;
    draw_bezier(dc, {rounded(a + perp(p1 - a)), c1, c2, e.p2});
    draw_bezier(dc, {rounded(a - perp(p1 - a)), c1, c2, e.p2});
    if (head_aim) draw_link_head(28, e.head_count, e.head_style, dc, inverse_distance(*head_aim, e.p2), *head_aim, e.p2);
    if (tail_aim) draw_link_head(28, e.tail_count, e.tail_style, dc, inv_c1, *tail_aim, e.p1);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Entry

void draw_link_line(int form, int head_count, int tail_count, int head_style, int tail_style, int curvature,
                    gui::draw_context& dc, double inv_len, int x1, int y1, int x2, int y2,
                    const std::vector<int>& control_points) {
    const link_ends e{{x1, y1}, {x2, y2}, head_count, tail_count, head_style, tail_style, inv_len};
    switch (form) {
    case link_form::straight: draw_straight(e, dc); break;
    case link_form::v_h:
    case link_form::h_v:
    case link_form::v_h_v:
    case link_form::h_v_h: draw_right_angled(form, curvature, e, dc); break;
    case link_form::curve1:
    case link_form::curve2: draw_curve(form, curvature, e, dc); break;
    case link_form::tapered:
    case link_form::tapered_alt: draw_tapered(e, dc); break;
    case link_form::double_line: draw_double(e, dc); break;
    case link_form::slope_horz:
    case link_form::horz_slope: draw_slope(form, e, dc); break;
    case link_form::arc: draw_quarter_arc(e, dc); break;
    case link_form::spiral: draw_spiral(e, dc); break;
    case link_form::sawtooth: draw_sawtooth(e, dc); break;
    case link_form::bezier:
    case link_form::organic: {
        // Without its two control points a curve has no shape: nothing, not even heads.
        if (control_points.size() != 4) break;
        const gui::point c1{control_points[0], control_points[1]};
        const gui::point c2{control_points[2], control_points[3]};
        if (form == link_form::bezier)
            draw_bezier_form(e, c1, c2, dc);
        else
            draw_organic(e, c1, c2, dc);
        break;
    }
    default: break;  // a form this program does not know draws nothing
    }
}

// ---------------------------------------------------------------- [SECTION] Pieces

void draw_elbow(int rounding, gui::draw_context& dc, gui::point a, gui::point corner, gui::point b) {
    const wide dx = wide{a.x} - b.x, dy = wide{a.y} - b.y;
    if (rounding == 0 || std::abs(dx) <= 30 || std::abs(dy) <= 30) {
        const std::array<gui::point, 3> legs{a, corner, b};
        dc.polyline(legs);
        return;
    }
    // The arc runs counter-clockwise, from the leg that makes that the short way round.
    const bool neg = (dx < 0) != (dy < 0);
    const gui::point q1{saturate_int((3 * wide{corner.x} + a.x) / 4), saturate_int((3 * wide{corner.y} + a.y) / 4)};
    const gui::point q2{saturate_int((3 * wide{corner.x} + b.x) / 4), saturate_int((3 * wide{corner.y} + b.y) / 4)};
    dc.line(q1, a);
    dc.line(b, q2);
    const int left = saturate_int((wide{a.x} + corner.x) / 2), top = saturate_int((wide{a.y} + corner.y) / 2);
    const int right = saturate_int((wide{corner.x} + b.x) / 2), bottom = saturate_int((wide{corner.y} + b.y) / 2);
    if (neg)
        dc.arc(left, top, right, bottom, q2, q1);
    else
        dc.arc(left, top, right, bottom, q1, q2);
}

namespace {

bool runs_clipped = false;

// A logical box, left <= right and top <= bottom whatever the mapping turns round.
struct logical_box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool misses(double x0, double y0, double x1, double y1) const {
        return x1 < left || x0 > right || y1 < top || y0 > bottom;
    }
};

// The logical box outside which a step drawn with dc's pen touches no pixel it may draw: the
// drawable area grown by the pen and a few pixels for rounding. None unless runs are clipped.
std::optional<logical_box> run_window(const gui::draw_context& dc) {
    if (!runs_clipped) return std::nullopt;
    const gui::draw_state s = dc.state();
    const gui::mapping& m = s.maps;
    double kx = 1, ky = 1;
    if (s.map != gui::map_mode::text) {
        kx = static_cast<double>(m.viewport_extent.x) / m.window_extent.x;
        ky = static_cast<double>(m.viewport_extent.y) / m.window_extent.y;
    }
    if (!std::isfinite(kx) || !std::isfinite(ky) || kx == 0 || ky == 0) return std::nullopt;
    const gui::draw_context::device_area a = dc.drawable_area();
    const double grow = std::max(s.pen.width, 1) * std::max(std::abs(kx), std::abs(ky)) + 4;
    const double x0 = (a.left - grow - m.viewport_origin.x) / kx + m.window_origin.x;
    const double x1 = (a.right + grow - m.viewport_origin.x) / kx + m.window_origin.x;
    const double y0 = (a.top - grow - m.viewport_origin.y) / ky + m.window_origin.y;
    const double y1 = (a.bottom + grow - m.viewport_origin.y) / ky + m.window_origin.y;
    return logical_box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

}  // namespace

void clip_link_runs(bool on) { runs_clipped = on; }

void draw_spiral_run(gui::draw_context& dc, int i, int end, double x, double y, double h, double dx, double dy) {
    // A long run across a small area to paint draws only the steps that may touch it; each
    // step's place is still summed as before, so the drawn ones fall where they fell.
    const std::optional<logical_box> area = run_window(dc);
    const double reach = std::abs(h) + 1;
    for (; i < end; ++i) {
        const vec s{x, y}, s2{x + dx, y + dy};
        const vec z = 0.5 * (s + s2);
        if (!area || !area->misses(z.x - reach, z.y - reach, z.x + reach, z.y + reach)) {
            const int left = round_to_int(z.x - h), top = round_to_int(z.y + h);
            const int right = round_to_int(z.x + h), bottom = round_to_int(z.y - h);
            // Even steps bulge to one side and odd ones to the other, counted from the first end.
            if (i % 2 == 0)
                dc.arc(left, top, right, bottom, rounded(s), rounded(s2));
            else
                dc.arc(left, top, right, bottom, rounded(s2), rounded(s));
        }
        x = s2.x;
        y = s2.y;
    }
}

void draw_sawtooth_run(gui::draw_context& dc, int i, int end, double ux, double uy, double vx, double vy,
                       double dx, double dy) {
    // As the spiral's: only the teeth that may touch the area to paint are drawn, each where
    // the whole run puts it.
    const std::optional<logical_box> area = run_window(dc);
    vec u{ux, uy}, v{vx, vy};
    const vec d{dx, dy};
    for (; i < end; ++i) {
        const vec w = u + d;
        if (!area || !area->misses(std::min({u.x, v.x, w.x}) - 1, std::min({u.y, v.y, w.y}) - 1,
                                   std::max({u.x, v.x, w.x}) + 1, std::max({u.y, v.y, w.y}) + 1)) {
            const std::array<gui::point, 3> tooth{rounded(u), rounded(v), rounded(w)};
            dc.polyline(tooth);
        }
        u = w;
        v = v + d;
    }
}

}  // namespace mdr
