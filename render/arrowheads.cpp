// Arrowheads and the owner-drawn list pictures of the Link and Shape dialogs.
#include "render/arrowheads.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "render/link_forms.h"
#include "shell/util/numeric.h"

namespace mdr {

namespace {

using wide = std::int64_t;

// Sums of coordinates are taken wide, so that a point near the int limits cannot overflow;
// what is drawn is clamped back into the int range.

gui::point shifted(gui::point p, wide dx, wide dy) { return {saturate_int(p.x + dx), saturate_int(p.y + dy)}; }

void draw_polyline(gui::draw_context& dc, std::initializer_list<gui::point> pts) {
    dc.polyline({pts.begin(), pts.size()});
}

// Callers list each corner once, because a polygon closes itself; a closed outline drawn with
// draw_polyline has to repeat its first point at the end.
void draw_polygon(gui::draw_context& dc, std::initializer_list<gui::point> pts) {
    dc.polygon({pts.begin(), pts.size()});
}

// The circle of radius r round c as the ellipse box the platform draws it in.
void circle(gui::draw_context& dc, gui::point c, int r, bool filled, gui::point from, gui::point to) {
    // Y grows upward where heads are drawn, so the top edge is the larger y: centre (0,0) with r =
    // 18 gives l = -18, t = 18, rr = 18, b = -18.
    const int l = saturate_int(wide{c.x} - r), t = saturate_int(wide{c.y} + r);
    const int rr = saturate_int(wide{c.x} + r), b = saturate_int(wide{c.y} - r);
    // from and to matter only to the open arc; the filled ellipse ignores them.
    if (filled)
        dc.ellipse(l, t, rr, b);
    else
        dc.arc(l, t, rr, b, from, to);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Heads on Links

void draw_head_shape(gui::draw_context& dc, int style, gui::point w1, gui::point tip, gui::point w2) {
    // B, the middle of the wings, is where the bar, the fork and the socket sit.
    const gui::point b{saturate_int((wide{w1.x} + w2.x) / 2), saturate_int((wide{w1.y} + w2.y) / 2)};
    // The numbers in the cases below follow one head pointing right: w1 = (65,14), tip = (100,0),
    // w2 = (65,-14), which makes b = (65,0).
    switch (style) {
    case 0: draw_polyline(dc, {w1, tip, w2}); break;
    case 1: draw_polygon(dc, {w1, tip, w2}); break;
    case 2: dc.line(w2, w1); break;
    case 3:
    case 5: {
        // d is the tip mirrored in the middle of the wings, (30,0) in the example, so the diamond
        // is twice as long as the plain triangle. It is taken from w1 + w2 rather than from b,
        // which has already lost any half unit to the division.
        const gui::point d{saturate_int(wide{w1.x} + w2.x - tip.x), saturate_int(wide{w1.y} + w2.y - tip.y)};
        if (style == 3)
            draw_polygon(dc, {w1, tip, w2, d});
        else
            draw_polyline(dc, {w1, tip, w2, d, w1});
        break;
    }
    case 4: draw_polyline(dc, {w1, tip, w2, w1}); break;
    case 6:
    case 7: {
        // The centre lies halfway between b and the tip, at (82,0), so with radius 18 the circle
        // spans x = 64 to 100 and just fills a head 35 units long. The radius is fixed and does
        // not follow the distance between the wings.
        const gui::point c{saturate_int((wide{b.x} + tip.x) / 2), saturate_int((wide{b.y} + tip.y) / 2)};
        circle(dc, c, 18, style == 6, tip, tip);
        break;
    }
    case 8: {
        // Each end point lies a third of the way from a wing to the tip: (76,-9) and (76,9). Both
        // are well inside the radius of 38 round b, so they give the arc's directions and not
        // points on it. Their order matters: swapped, they select the other part of the circle.
        const gui::point from{saturate_int((2 * wide{w2.x} + tip.x) / 3), saturate_int((2 * wide{w2.y} + tip.y) / 3)};
        const gui::point to{saturate_int((2 * wide{w1.x} + tip.x) / 3), saturate_int((2 * wide{w1.y} + tip.y) / 3)};
        circle(dc, b, 38, false, from, to);
        break;
    }
    case 9: {
        // (bx,by) leads from the tip back to b, here (-35,0). Taking it away from the wings moves
        // them level with the tip, to (100,14) and (100,-14), so the fork opens forward with its
        // corner at b.
        const wide bx = wide{b.x} - tip.x, by = wide{b.y} - tip.y;
        draw_polyline(dc, {shifted(w1, -bx, -by), b, shifted(w2, -bx, -by)});
        break;
    }
    case 10:
    case 11: {
        // g is the centroid of the triangle, (76,0) in the example. It lies inside the head, a
        // third of the way from b to the tip, and forms the notch in its base.
        const gui::point g{saturate_int((wide{w1.x} + tip.x + w2.x) / 3), saturate_int((wide{w1.y} + tip.y + w2.y) / 3)};
        if (style == 10)
            draw_polyline(dc, {w1, tip, w2, g, w1});
        else
            draw_polygon(dc, {w1, tip, w2, g});
        break;
    }
    default: break;  // styles the table does not know draw no head
    }
}

void draw_link_head(int back, int count, int style, gui::draw_context& dc, double inv, gui::point from,
                    gui::point tip) {
    if (count <= 0) return;
    // The coordinates become double before they are subtracted, so a long line cannot overflow
    // int. When from equals tip the vector is zero, and the wings and B all fall on the tip.
    const double vx = (static_cast<double>(from.x) - tip.x) * inv;
    const double vy = (static_cast<double>(from.y) - tip.y) * inv;
    // B lies 42 units back from the tip, H `back` units; the wings stand |H − B| to either
    // side of B.
    const double bx = tip.x + 42 * vx, by = tip.y + 42 * vy;
    const double hx = tip.x + back * vx, hy = tip.y + back * vy;
    // H − B turned by a quarter turn gives the offset of the wings. From (0,0) to (100,0) with
    // back = 28, B is about (58,0) and H (72,0), so the offset is (0,14) and the wings are (58,14)
    // and (58,-14). With back = 42 the wings would meet in B.
    const double px = -(hy - by), py = hx - bx;
    const double w1x = bx + px, w1y = by + py, w2x = bx - px, w2y = by - py;
    draw_head_shape(dc, style, {round_to_int(w1x), round_to_int(w1y)}, tip, {round_to_int(w2x), round_to_int(w2y)});
    if (count != 2) return;
    // The second head stands right behind the first, its tip on the first one's base.
    const double sx = bx - tip.x, sy = by - tip.y;
    // The wings are rounded before the shift and again after it, so the second head follows the
    // first one as drawn: 10.4 shifted by -41.8 becomes -32, where a single rounding would give
    // -31.
    draw_head_shape(dc, style, {round_to_int(round_to_int(w1x) + sx), round_to_int(round_to_int(w1y) + sy)},
                    {round_to_int(bx), round_to_int(by)},
                    {round_to_int(round_to_int(w2x) + sx), round_to_int(round_to_int(w2y) + sy)});
}

void draw_horizontal_head(int count, int style, gui::draw_context& dc, int x_from, int x_tip, int y_tip) {
    if (count <= 0) return;
    // d carries the direction, so the wings are always at x_tip - d. From 0 to 100 they stand at x
    // = 65, and a second head has its tip at 65 and its wings at 30; coming from 200 the first
    // wings stand at 135.
    const wide d = wide{x_tip} - x_from >= 0 ? 35 : -35;
    const int up = saturate_int(wide{y_tip} + 14), down = saturate_int(wide{y_tip} - 14);
    draw_head_shape(dc, style, {saturate_int(x_tip - d), up}, {x_tip, y_tip}, {saturate_int(x_tip - d), down});
    if (count == 2)
        draw_head_shape(dc, style, {saturate_int(x_tip - 2 * d), up}, {saturate_int(x_tip - d), y_tip},
                        {saturate_int(x_tip - 2 * d), down});
}

void draw_vertical_head(int count, int style, gui::draw_context& dc, int y_from, int x_tip, int y_tip) {
    if (count <= 0) return;
    // As d is wide, the sums with y_tip below are made in 64 bits before they are clamped. From y
    // = 0 to 100 the wings lie at y = 65, 14 units to either side of x_tip.
    const wide d = wide{y_tip} - y_from >= 0 ? 35 : -35;
    const int left = saturate_int(wide{x_tip} - 14), right = saturate_int(wide{x_tip} + 14);
    draw_head_shape(dc, style, {left, saturate_int(y_tip - d)}, {x_tip, y_tip}, {right, saturate_int(y_tip - d)});
    if (count == 2)
        draw_head_shape(dc, style, {left, saturate_int(y_tip - 2 * d)}, {x_tip, saturate_int(y_tip - d)},
                        {right, saturate_int(y_tip - 2 * d)});
}

// ---------------------------------------------------------------- [SECTION] List pictures

bool draw_arrowhead_sample(int style, gui::draw_context& dc, int top, int mid, int bottom) {
    // These pictures repeat the shapes of draw_head_shape with fixed x positions, wings at 30 and
    // tip at 40, so a style added or changed there needs the same change here.
    switch (style) {
    case 0:
        dc.line({30, mid}, {40, mid});
        draw_polyline(dc, {{30, top}, {40, mid}, {30, bottom}});
        return true;
    case 1: draw_polygon(dc, {{30, top}, {40, mid}, {30, bottom}}); return true;
    case 2:
        dc.line({30, mid}, {40, mid});
        dc.line({30, top}, {30, bottom});
        return true;
    case 3: draw_polygon(dc, {{20, mid}, {30, top}, {40, mid}, {30, bottom}}); return true;
    case 4: draw_polyline(dc, {{30, top}, {40, mid}, {30, bottom}, {30, top}}); return true;
    case 5: draw_polyline(dc, {{20, mid}, {30, top}, {40, mid}, {30, bottom}, {20, mid}}); return true;
    // Rows count y downward, so top comes first in the box as the smaller value, the reverse of
    // the order in circle(). The right edge at 40 puts the circle against the tip.
    case 6: dc.ellipse(33, top, 40, bottom); return true;
    case 7: dc.arc(33, top, 40, bottom, {33, top}, {33, top}); return true;
    case 8: dc.arc(33, top, 40, bottom, {37, bottom}, {37, top}); return true;
    case 9: draw_polyline(dc, {{40, top}, {30, mid}, {40, bottom}}); return true;
    case 10: draw_polyline(dc, {{30, top}, {40, mid}, {30, bottom}, {35, mid}, {30, top}}); return true;
    case 11: draw_polygon(dc, {{30, top}, {40, mid}, {30, bottom}, {35, mid}}); return true;
    default: return false;
    }
}

bool draw_link_form_icon(int form, gui::draw_context& dc, int top, int mid, int bottom) {
    switch (form) {
    case link_form::straight: dc.line({5, mid}, {25, mid}); return true;
    case link_form::v_h: draw_polyline(dc, {{7, bottom}, {7, top}, {25, top}}); return true;
    case link_form::h_v: draw_polyline(dc, {{7, top}, {23, top}, {23, bottom}}); return true;
    // The two ends run one pixel beyond bottom and top, so this picture needs that much room
    // outside the band it is given.
    case link_form::v_h_v: draw_polyline(dc, {{7, bottom + 1}, {7, mid}, {23, mid}, {23, top - 1}}); return true;
    case link_form::h_v_h: draw_polyline(dc, {{7, top}, {15, top}, {15, bottom}, {23, bottom}}); return true;
    // The box is a circle 80 pixels wide round (15, top + 40), far larger than the icon. The end
    // points cut out just the shallow cap between about x = 5 and x = 25.
    case link_form::curve1: dc.arc(-25, top, 55, top + 80, {25, bottom}, {5, bottom}); return true;
    // The mirror image of curve1: the circle now hangs above and touches bottom. The end points
    // run from left to right, not right to left, so that the same drawing direction picks the
    // lower cap.
    case link_form::curve2: dc.arc(-25, bottom - 80, 55, bottom, {5, top}, {25, top}); return true;
    case link_form::tapered: draw_polyline(dc, {{5, top}, {25, mid}, {5, bottom}}); return true;
    case link_form::double_line:
        dc.line({5, top}, {25, top});
        dc.line({5, bottom}, {25, bottom});
        return true;
    case link_form::slope_horz: draw_polyline(dc, {{7, bottom}, {12, top}, {23, top}}); return true;
    case link_form::horz_slope: draw_polyline(dc, {{7, bottom}, {18, bottom}, {23, top}}); return true;
    // The circle has radius 30 round (25, top + 30), so the arc starts straight above its centre,
    // where it runs level, and falls away to the left.
    case link_form::arc: dc.arc(-5, top, 55, top + 60, {25, top}, {5, bottom}); return true;
    case link_form::spiral: draw_spiral_run(dc, 0, 10, 5.0, mid, 2.0, 2.0, 0.0); return true;
    case link_form::sawtooth:
        draw_polyline(dc, {{5, bottom}, {9, top}, {13, bottom}, {17, top}, {21, bottom}, {25, top}});
        return true;
    case link_form::bezier:
        draw_polyline(dc, {{5, bottom}, {7, mid}, {10, top}, {12, mid}, {14, bottom}, {17, bottom}, {23, mid}, {25, top}});
        return true;
    case link_form::organic:
        draw_polyline(dc, {{5, mid}, {8, top}, {12, mid}, {14, bottom}, {17, bottom}, {23, mid}, {25, top}});
        // The second stroke ends at (14, bottom), a point of the first, so the two tails at the
        // left run together into one line.
        draw_polyline(dc, {{5, bottom}, {9, mid + 1}, {11, bottom}, {14, bottom}});
        return true;
    default: return false;
    }
}

bool draw_shape_style_sample(int row, gui::draw_context& dc, int states, const rect& r) {
    static constexpr std::string_view names[] = {"Solid", "Dash", "Dot"};
    // This check guards both uses of row below: as an index into names and as a pen_style value.
    // The order of names must therefore match the first three values of that enum.
    if (row < 0 || row > 2) return false;
    const gui::pen style_pen{1, static_cast<gui::pen_style>(row), gui::black};
    // The line's height follows r.top, but the x positions 4, 40, 43 and 80 are counted from zero
    // and do not move with r.left.
    const int y = saturate_int(wide{r.top} + 7);
    dc.set_pen(style_pen);
    dc.line({4, y}, {40, y});
    dc.set_text_colour(gui::black);
    // The current background value is handed back unchanged, so only the colour is set to white
    // here.
    dc.set_background(dc.state().background, gui::white);
    dc.draw_text(43, r.top, 80, r.bottom, names[row], gui::text_flag::left | gui::text_flag::top);
    if ((states & 1) != 0) {
        // The selected row gets a frame; the sample is drawn again over the frame's pen.
        dc.set_brush({gui::brush_style::hollow, gui::white});
        // The frame is solid whatever the row's style, and the hollow brush keeps the rectangle
        // from painting over the line and the name already drawn.
        dc.set_pen({1, gui::pen_style::solid, gui::black});
        dc.rectangle(r.left, r.top, r.right, r.bottom);
        dc.set_pen(style_pen);
        dc.line({4, y}, {40, y});
    }
    // Nothing is restored: dc keeps the style pen, the black text colour and the white background,
    // and for a selected row the hollow brush as well.
    return true;
}

}  // namespace mdr
