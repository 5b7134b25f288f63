// Shape kinds: figures, hit tests, snapping points and the line style of new Shapes.
#include "entities/shape_services.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "render/link_forms.h"
#include "render/primitives.h"
#include "shell/util/geometry.h"
#include "shell/util/numeric.h"
#include "viewport/palette.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// Coordinates come from the document unchecked: sums and differences are taken in 64 bits
// and brought back to the int range only when drawn.
using wide = std::int64_t;

// Clamps instead of wrapping. With Left at -2000000000 and Right at 2000000000, the value 2 * l -
// r is -6000000000, which comes back as the lowest int, -2147483648, and not as some unrelated
// coordinate.
int sat(wide v) {
    return static_cast<int>(std::clamp<wide>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

gui::point pt(wide x, wide y) { return {sat(x), sat(y)}; }

// The four values of a Shape and the measures the figures share, all 64-bit.
struct box {
    wide l, t, r, b;
    explicit box(const rect& s) : l(s.left), t(s.top), r(s.right), b(s.bottom) {}
    // Width and height are signed. A Shape drawn from right to left has a negative w(), so l + w()
    // / 4 still moves from Left toward Right whichever of them is larger.
    wide w() const { return r - l; }
    // Top minus Bottom, because Y grows upward: Top 100 and Bottom 40 give 60. Figures step inward
    // with t - h() / n and b + h() / n, which also holds when the edges are exchanged and h() is
    // negative.
    wide h() const { return t - b; }
    wide mx() const { return (l + r) / 2; }
    wide my() const { return (t + b) / 2; }
};

// The list's backing array lives until the end of the full expression that makes the call, so the
// span is valid during dc.polygon but must not be kept.
void polygon(gui::draw_context& dc, std::initializer_list<gui::point> pts) {
    dc.polygon(std::span<const gui::point>(pts.begin(), pts.size()));
}

void polyline(gui::draw_context& dc, std::initializer_list<gui::point> pts) {
    dc.polyline(std::span<const gui::point>(pts.begin(), pts.size()));
}

rect swap_top_bottom(const rect& r) { return {r.left, r.bottom, r.right, r.top}; }
rect swap_left_right(const rect& r) { return {r.right, r.top, r.left, r.bottom}; }

// A rotated Shape of these kinds is drawn or tested as its twin, some with two edges
// exchanged; the other rotating kinds (33, 34, 35) turn inside their own figures.
enum edge_swap { keep, top_bottom, left_right };

struct rotated_twin {
    int kind;
    int twin;
    // Drawing and hit test have separate columns because they can need different exchanges. Kind
    // 12 exchanges Top and Bottom only for drawing: its twin 13 is tested on a whole ellipse,
    // which stays the same when those two edges change places.
    edge_swap draw_swap;
    edge_swap hit_swap;
};

// kind  twin  drawing     hit test
constexpr std::array<rotated_twin, 8> rotated_twins{{
    {5, 6, keep, keep},
    {6, 5, top_bottom, top_bottom},
    {10, 11, keep, keep},
    {11, 10, top_bottom, top_bottom},
    {12, 13, top_bottom, keep},
    {13, 12, top_bottom, top_bottom},
    {21, 22, keep, keep},
    {22, 21, left_right, left_right},
}};

// Changes kind and r in place; kinds missing from the table pass unchanged. For example, a rotated
// kind 6 with Top 100 and Bottom 0 becomes kind 5 with Top 0 and Bottom 100, a triangle whose tip
// lies at Y 0 and whose base lies at Y 100.
void unrotate(bool for_hit_test, int& kind, rect& r) {
    for (const rotated_twin& t : rotated_twins) {
        if (t.kind != kind) continue;
        kind = t.twin;
        const edge_swap swap = for_hit_test ? t.hit_swap : t.draw_swap;
        if (swap == top_bottom) r = swap_top_bottom(r);
        if (swap == left_right) r = swap_left_right(r);
        // Must stop at the first match: kind now holds the twin, and a later row such as {6, 5}
        // would turn a 5 that has just become 6 back into 5.
        return;
    }
}

// ---------------------------------------------------------------- [SECTION] Figures

// Kinds 10 to 13: half of the ellipse E between two end points, the platform's arc running
// counter-clockwise from the first to the second, so their order picks the half toward Top
// (10, 12) or toward Right (11, 13). Kinds 10 and 11 are filled and closed by the chord.
void draw_half_ellipse(gui::draw_context& dc, int kind, const box& s) {
    // Only the sign matters: it is negative when exactly one pair of edges is exchanged. A height
    // of -100 and a width of 200 give -10.
    const int sign = mul_div(sat(s.t - s.b), sat(s.r - s.l), 2000);
    rect e;
    gui::point p, q;
    if (kind == 10 || kind == 12) {
        // The ellipse reaches as far beyond Bottom as Top lies before it, which puts its centre on
        // Bottom. With Top 100 and Bottom 40 its lower edge is -20, and the chord at Y 40 runs
        // through the centre.
        e = {sat(s.l), sat(s.t), sat(s.r), sat(2 * s.b - s.t)};
        p = pt(s.r, s.b);
        q = pt(s.l, s.b);
    } else {
        // The same extension to the left: Left 50 and Right 80 give an ellipse from 20 to 80,
        // centred on Left.
        e = {sat(2 * s.l - s.r), sat(s.t), sat(s.r), sat(s.b)};
        p = pt(s.l, s.b);
        q = pt(s.l, s.t);
    }
    // Mirroring along one axis reverses the sense of the arc, so without this exchange a Shape
    // dragged the other way would show the opposite half. Mirroring along both axes keeps the
    // sense, hence the test on the product.
    if (sign < 0) std::swap(p, q);
    const bool filled = kind == 10 || kind == 11;
    if (filled) {
        const gui::pen kept = dc.state().pen;
        // The pie only fills. Its own outline is switched off so that the arc and the chord below
        // draw the border once, with the caller's pen, which is put back before they run.
        dc.set_pen({kept.width, gui::pen_style::none, kept.col});
        dc.pie(e.left, e.top, e.right, e.bottom, p, q);
        dc.set_pen(kept);
    }
    dc.arc(e.left, e.top, e.right, e.bottom, p, q);
    // Kinds 12 and 13 stop at the open arc.
    if (filled) dc.line(p, q);
}

void draw_composite(gui::draw_context& dc, int kind, const box& s) {
    // Whole-number fractions of the signed size: a Box less than 5 units wide gets w5 = 0, so its
    // side face collapses onto the front.
    const wide w5 = s.w() / 5, h5 = s.h() / 5, w8 = s.w() / 8, h8 = s.h() / 8;
    const wide x1 = s.l + w8, x2 = x1 + w8;
    switch (kind) {
    case 29:  // Box: front face, top and side, the edge between them
        // With a 100 by 100 Shape at the origin the front covers X 0 to 80 and Y 0 to 80. The
        // polyline then runs (0, 80), (20, 100), (100, 100), (100, 20), (80, 0), starting and
        // ending on corners of the front.
        dc.rectangle(sat(s.l), sat(s.t - h5), sat(s.r - w5), sat(s.b));
        polyline(dc, {pt(s.l, s.t - h5), pt(s.l + w5, s.t), pt(s.r, s.t), pt(s.r, s.b + h5), pt(s.r - w5, s.b)});
        dc.line(pt(s.r, s.t), pt(s.r - w5, s.t - h5));
        break;
    case 30:  // Component: the body with two notches, then the two tabs
        polygon(dc, {pt(x1, s.t), pt(x1, s.t - 2 * h8), pt(x2, s.t - 2 * h8), pt(x2, s.t - 3 * h8),
                     pt(x1, s.t - 3 * h8), pt(x1, s.b + 3 * h8), pt(x2, s.b + 3 * h8), pt(x2, s.b + 2 * h8),
                     pt(x1, s.b + 2 * h8), pt(x1, s.b), pt(s.r, s.b), pt(s.r, s.t), pt(x1, s.t)});
        // The tabs are left open at x1, where the body's notch supplies the rest. In an 80 by 80
        // Shape at the origin the upper notch reaches from X 10 to 20 between Y 60 and 50, and
        // this line adds the part from 0 to 10.
        polyline(dc, {pt(x1, s.t - 2 * h8), pt(s.l, s.t - 2 * h8), pt(s.l, s.t - 3 * h8), pt(x1, s.t - 3 * h8)});
        polyline(dc, {pt(x1, s.b + 3 * h8), pt(s.l, s.b + 3 * h8), pt(s.l, s.b + 2 * h8), pt(x1, s.b + 2 * h8)});
        break;
    case 31:  // Note: the sheet with its folded corner
        polygon(dc, {pt(s.r - w5, s.t), pt(s.r - w5, s.t - h5), pt(s.r, s.t - h5), pt(s.r, s.b), pt(s.l, s.b),
                     pt(s.l, s.t), pt(s.r - w5, s.t)});
        dc.line(pt(s.r - w5, s.t), pt(s.r, s.t - h5));
        break;
    case 32:  // Package: the body and its tab
        dc.rectangle(sat(s.l), sat(s.t - h5), sat(s.r), sat(s.b));
        // Open at its lower side, since the body's top edge already closes the tab there. The tab
        // takes a third of the width.
        polyline(dc, {pt(s.l, s.t - h5), pt(s.l, s.t), pt(s.l + s.w() / 3, s.t), pt(s.l + s.w() / 3, s.t - h5)});
        break;
    default:
        break;
    }
}

// Kinds 33 to 35 have no twin, so they read rotated themselves and move their slants from the
// width to the height. Kinds 36 and 37 look the same either way. For kind 33 at the origin, 100 by
// 100, the corners are (0, 0), (25, 100), (100, 100), (75, 0).
void draw_outline_polygon(gui::draw_context& dc, int kind, int rotated, const box& s) {
    const wide w = s.w(), h = s.h();
    switch (kind) {
    case 33:
        if (rotated)
            polygon(dc, {pt(s.l, s.t), pt(s.r, s.t - h / 4), pt(s.r, s.b), pt(s.l, s.b + h / 4)});
        else
            polygon(dc, {pt(s.l, s.b), pt(s.l + w / 4, s.t), pt(s.r, s.t), pt(s.r - w / 4, s.b)});
        break;
    case 34:
        if (rotated)
            polygon(dc, {pt(s.l, s.t), pt(s.r, s.t - h / 5), pt(s.r, s.b + h / 5), pt(s.l, s.b)});
        else
            polygon(dc, {pt(s.l, s.b), pt(s.l + w / 5, s.t), pt(s.r - w / 5, s.t), pt(s.r, s.b)});
        break;
    case 35:
        if (rotated)
            polygon(dc, {pt(s.l, s.t - h / 4), pt(s.mx(), s.t), pt(s.r, s.t - h / 4), pt(s.r, s.b + h / 4),
                         pt(s.mx(), s.b), pt(s.l, s.b + h / 4)});
        else
            polygon(dc, {pt(s.l, s.my()), pt(s.l + w / 4, s.t), pt(s.r - w / 4, s.t), pt(s.r, s.my()),
                         pt(s.r - w / 4, s.b), pt(s.l + w / 4, s.b)});
        break;
    case 36:  // Keyboard
        polygon(dc, {pt(s.l, s.t - h / 2), pt(s.r, s.t), pt(s.r, s.b), pt(s.l, s.b)});
        break;
    case 37:  // Flag: the pole, then the cloth
        polyline(dc, {pt(s.l, s.t), pt(s.l + w / 10, s.t), pt(s.l + w / 10, s.b), pt(s.l, s.b), pt(s.l, s.t)});
        // Drawn after the pole, so a filled cloth covers it. With a height of 160 the cloth starts
        // 10 below Top and ends 40 above Bottom.
        dc.rectangle(sat(s.l), sat(s.t - h / 16), sat(s.r), sat(s.b + h / 4));
        break;
    default:
        break;
    }
}

// Kind 0: the marked region, dotted in the colour last picked; the caller's pen stays.
void draw_region(gui::draw_context& dc, const rect& r) {
    const gui::pen kept = dc.state().pen;
    dc.set_pen({0, gui::pen_style::dot, get_current_color().value});
    dc.rectangle(r.left, r.top, r.right, r.bottom);
    dc.set_pen(kept);
}

}  // namespace

void draw_shape(int kind, gui::draw_context& dc, int rotated, const shape_geometry& g, const rect& stored) {
    rect r = stored;
    // Works on the copy r, leaving the stored rectangle alone. The flag stays set afterwards, but
    // it is read only for kinds 33 to 35, which are not in the twin table, so no figure is turned
    // twice.
    if (rotated) unrotate(false, kind, r);
    const box s(r);
    // Taken after unrotate so that they hold the exchanged edges, in step with s.
    const int l = r.left, t = r.top, rr = r.right, b = r.bottom;
    switch (kind) {
    case 0:
        draw_region(dc, r);
        break;
    case 1:
        dc.rectangle(l, b, rr, t);
        break;
    case 2: {
        // A height under 6 gives square corners.
        const int corner = sat(std::abs(s.h() / 6));
        // The corner follows the height alone, and its absolute value keeps it positive for a
        // Shape drawn upside down: a height of 60 or -60 gives 10.
        dc.round_rect(l, t, rr, b, corner, corner);
        break;
    }
    case 3:
        dc.ellipse(l, t, rr, b);
        break;
    case 4:
        polygon(dc, {pt(s.mx(), s.t), pt(s.r, s.my()), pt(s.mx(), s.b), pt(s.l, s.my())});
        break;
    case 5:
        polygon(dc, {pt(s.mx(), s.t), {rr, b}, {l, b}});
        break;
    case 6:
        polygon(dc, {{l, t}, {l, b}, pt(s.r, s.my())});
        break;
    case 7:
        dc.line({l, t}, {rr, b});
        break;
    case 8:
        polyline(dc, {{l, b}, {l, t}, {rr, t}});
        break;
    case 9:
        draw_arc(dc, g.curvature, l, t, rr, b);
        break;
    case 10:
    case 11:
    case 12:
    case 13:
        draw_half_ellipse(dc, kind, s);
        break;
    case 14:
    case 15:
        // Both kinds are drawn as a straight link and differ only in the third argument, 1 for
        // kind 15 and 0 for kind 14.
        draw_link_line(link_form::straight, 1, kind == 15 ? 1 : 0, 0, 0, 0, dc, point_distance(l, t, rr, b).inv, l, t,
                       rr, b, {});
        break;
    case 21:
        polyline(dc, {{rr, b}, {l, b}, {l, t}, {rr, t}});
        break;
    case 22:
        polyline(dc, {{l, b}, {l, t}, {rr, t}, {rr, b}});
        break;
    case 25:
        draw_region(dc, r);
        draw_resize_handles(dc, r);
        break;
    case 26:
        // The corners come from g and the rectangle is not consulted. Fewer than two corners draw
        // nothing.
        if (g.corners.size() >= 2) dc.polygon(g.corners);
        break;
    case 27:
        if (g.corners.size() >= 2) dc.polyline(g.corners);
        break;
    case 29:
    case 30:
    case 31:
    case 32:
        draw_composite(dc, kind, s);
        break;
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
        draw_outline_polygon(dc, kind, rotated, s);
        break;
    case 38: {
        // A Bezier still being dragged out has no row yet: it shows the default curve.
        control_points c = default_control_points(l, t, rr, b);
        // Only exactly four values replace the default, so the indexes 0 to 3 are always in range.
        // Either way the curve starts at (Left, Top) and ends at (Right, Bottom).
        if (g.control.size() == 4) c = {g.control[0], g.control[1], g.control[2], g.control[3]};
        draw_bezier(dc, {gui::point{l, t}, gui::point{c.c1x, c.c1y}, gui::point{c.c2x, c.c2y}, gui::point{rr, b}});
        break;
    }
    default:
        break;
    }
}

bool is_line_shape(int kind) { return kind == 7 || kind == 9 || kind == 14 || kind == 15 || kind == 38; }

// ---------------------------------------------------------------- [SECTION] Hit test

namespace {

bool near_line(int x, int y, wide x1, wide y1, wide x2, wide y2) {
    return is_near_line(x, y, sat(x1), sat(y1), sat(x2), sat(y2));
}

// Compares with each of the four coordinates on its own, so the result does not depend on which of
// two opposite edges is the larger.
bool rectangle_rule(int x, int y, const box& s) {
    return is_near(y, sat(s.t)) || is_near(y, sat(s.b)) || is_near(x, sat(s.l)) || is_near(x, sat(s.r));
}

// On the outline when |1 − s| × zoom < 5, s being the point's squared ellipse radius.
bool ellipse_rule(int x, int y, wide l, wide t, wide r, wide b) {
    const wide cx = (l + r) / 2, cy = (t + b) / 2;
    const double a = static_cast<double>(cx - r), bb = static_cast<double>(cy - b);
    // A flat ellipse has no radius to divide by and counts as missed.
    if (a == 0.0 || bb == 0.0) return false;
    const double u = (x - static_cast<double>(cx)) / a, v = (y - static_cast<double>(cy)) / bb;
    // The half-axes may be negative, but squaring removes the sign. For an ellipse 200 wide and
    // 100 high centred on (100, 50), the point (190, 50) gives u = -0.9 and s = 0.81, so it hits
    // while the zoom is below about 26.
    return std::abs(1.0 - (u * u + v * v)) * get_view_state().zoom < 5.0;
}

// Folded into the upper right quarter, the point must be near the edge from the top
// corner to the right corner.
bool diamond_rule(int x, int y, const box& s) {
    const wide cx = s.mx(), cy = s.my();
    const wide fx = cx + std::abs(x - cx), fy = cy + std::abs(y - cy);
    // With corners at 0 and 100 on both axes, the points (25, 75) and (25, 25) both fold to (75,
    // 75), which lies on the edge from (50, 100) to (100, 50). The std::max calls choose the upper
    // right edge even when the stored edges are exchanged.
    return near_line(sat(fx), sat(fy), cx, std::max(s.t, s.b), std::max(s.l, s.r), cy);
}

// Expects kind and box as unrotate left them; rotated matters only to kinds 33 and 34 here. Kinds
// made of a simpler figure plus one line call the rule again: 21 and 22 build on 8, 10 on 12 and
// 11 on 13. Keep such calls pointing at a kind that does not lead back.
bool kind_rule(int kind, int curvature, int rotated, int x, int y, const box& s) {
    const wide l = s.l, t = s.t, r = s.r, b = s.b, w = s.w(), h = s.h();
    switch (kind) {
    case 7:
    case 14:
    case 15:
        return near_line(x, y, l, t, r, b);
    case 1:
    case 2:
        return rectangle_rule(x, y, s);
    case 3:
        return ellipse_rule(x, y, l, t, r, b);
    case 4:
        return diamond_rule(x, y, s);
    case 5:
        return near_line(x, y, l, b, r, b) || near_line(x, y, l, b, s.mx(), t) || near_line(x, y, s.mx(), t, r, b);
    case 6:
        return near_line(x, y, l, t, l, b) || near_line(x, y, l, t, r, s.my()) || near_line(x, y, l, b, r, s.my());
    case 8:
        return near_line(x, y, l, t, r, t) || near_line(x, y, l, t, l, b);
    case 21:
        return kind_rule(8, curvature, rotated, x, y, s) || near_line(x, y, l, b, r, b);
    case 22:
        return kind_rule(8, curvature, rotated, x, y, s) || near_line(x, y, r, t, r, b);
    case 9:
        return is_near_arc(x, y, sat(l), sat(t), sat(r), sat(b), curvature, 1, 2500);
    case 12:
        // The same doubled ellipse that draw_half_ellipse builds, so a change to one must be made
        // in the other. It is passed in 64 bits because 2 * b - t can leave the int range.
        return ellipse_rule(x, y, l, t, r, 2 * b - t);
    case 13:
        return ellipse_rule(x, y, 2 * l - r, t, r, b);
    case 10:
        return kind_rule(12, curvature, rotated, x, y, s) || near_line(x, y, l, b, r, b);
    case 11:
        return kind_rule(13, curvature, rotated, x, y, s) || near_line(x, y, l, t, l, b);
    default:
        break;
    }
    // The ready-made outlines, each after its own rule also hit on its box.
    if (kind < 28 || kind > 38) return false;
    switch (kind) {
    case 36:
        if (near_line(x, y, l, s.my(), r, t)) return true;
        break;
    case 29: {
        // The front face has the same insets as in draw_composite. It is tested separately because
        // its upper and right edges lie inside the box and the rule at the end would miss them.
        rect front{sat(l), sat(t - h / 5), sat(r - w / 5), sat(b)};
        if (rectangle_rule(x, y, box(front))) return true;
        break;
    }
    case 33:
        // Only the slanted edges need a test here. The remaining two lie on Top and Bottom, or on
        // Left and Right when rotated, and are caught by the box rule at the end.
        if (rotated ? near_line(x, y, l, t, r, t - h / 4) || near_line(x, y, l, b + h / 4, r, b)
                    : near_line(x, y, l, b, l + w / 4, t) || near_line(x, y, r - w / 4, b, r, t))
            return true;
        break;
    case 34:
        if (rotated ? near_line(x, y, l, t, r, t - h / 5) || near_line(x, y, l, b, r, b + h / 5)
                    : near_line(x, y, l, b, l + w / 5, t) || near_line(x, y, r, b, r - w / 5, t))
            return true;
        break;
    default:
        break;
    }
    return rectangle_rule(x, y, s);
}

}  // namespace

bool is_point_on_shape(int kind, int curvature, int rotated, int x, int y, const rect& stored) {
    const box whole(stored);
    // Measured on the stored rectangle and in absolute values, so neither rotation nor drawing
    // direction changes the outcome. A Shape 20 by 500 answers true before x and y are looked at.
    if (std::min(std::abs(whole.w()), std::abs(whole.h())) < 30) return true;
    rect r = stored;
    // Asks for the hit-test column of the twin table, which differs from the drawing column for
    // kind 12.
    if (rotated) unrotate(true, kind, r);
    return kind_rule(kind, curvature, rotated, x, y, box(r));
}

// ---------------------------------------------------------------- [SECTION] Snapping

namespace {

// The kinds whose vertices and edges are their rectangle's.
bool snaps_as_rectangle(int kind) { return kind == 1 || kind == 2 || kind == 21 || kind == 22 || kind == 31; }

}  // namespace

std::vector<gui::point> enum_shape_vertices(int kind, const rect& r) {
    const box s(r);
    const int l = r.left, t = r.top, rr = r.right, b = r.bottom;
    if (snaps_as_rectangle(kind)) return {{l, t}, {rr, b}, {rr, t}, {l, b}};
    // The end point comes before the start, so it is the first one tried.
    if (is_line_shape(kind)) return {{rr, b}, {l, t}};
    switch (kind) {
    case 5:
    case 10:
    case 12:
        // The two ends of the base or chord, then the tip of the triangle or the highest point of
        // the arc, which both lie at the middle of Top.
        return {{l, b}, {rr, b}, pt(s.mx(), t)};
    case 6:
    case 11:
    case 13:
        return {{l, t}, {l, b}, pt(rr, s.my())};
    case 8:
        return {{l, t}, {rr, t}, {l, b}};
    case 4:
        return {pt(l, s.my()), pt(s.mx(), t), pt(rr, s.my()), pt(s.mx(), b)};
    default:
        return {};
    }
}

std::vector<int> enum_shape_horizontal_edges(int kind, const rect& r) {
    if (snaps_as_rectangle(kind)) return {r.top, r.bottom};
    // Kind 10 has its chord on Bottom and so counts as an edge; kind 12 is the same arc without
    // the chord and gives none. Kinds 11 and 13 differ likewise for the vertical edges.
    if (kind == 5 || kind == 10) return {r.bottom};
    return {};
}

std::vector<int> enum_shape_vertical_edges(int kind, const rect& r) {
    if (snaps_as_rectangle(kind)) return {r.left, r.right};
    if (kind == 6 || kind == 11) return {r.left};
    return {};
}

// ---------------------------------------------------------------- [SECTION] Line style of new Shapes

ordered_table<line_para_row> line_para_;

void set_line_para(std::int32_t value) {
    line_para_.clear();
    line_para_.push_back({value});
}

default_line_style get_default_line_style() {
    const std::int32_t v = line_para_.empty() ? 0 : line_para_[line_para_.first()].value;
    // Splits the stored number into two flags: 0 gives {0, 0}, 1 gives {1, 0} for dashed and 2
    // gives {0, 1} for dotted. Without a row the value is 0, a solid line.
    return {v % 2, v / 2};
}

}  // namespace mdr
