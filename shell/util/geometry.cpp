// Document geometry shared by all subsystems: hit tests, distances, grid snapping, window
// placement, and text extents and mappings of drawing targets.
#include "shell/util/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "shell/hooks.h"
#include "shell/util/numeric.h"

namespace mdr {

namespace {

// Sums and differences of two ints are taken in 64 bits so that no argument overflows.
using wide = std::int64_t;


// Twice the signed area of the triangle (p, p1, p2) with the 0.1 nudge that the hit tests
// have always used, and the line's taxicab length plus 1 (never 0) as the divisor.
struct line_estimate {
    double c;
    double l;
};

line_estimate estimate_line(int x, int y, int x1, int y1, int x2, int y2) {
    const double dy21 = static_cast<double>(y2) - y1;
    const double dx21 = static_cast<double>(x2) - x1;
    const double c = dy21 * (static_cast<double>(x) - x1 + 0.1) -
                     (static_cast<double>(y) - y1) * (dx21 + 0.1);
    const wide l = std::llabs(wide{x1} - x2) + std::llabs(wide{y1} - y2) + 1;
    return {c, static_cast<double>(l)};
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Hit tests

int get_units_per_pixel() { return hooks::shell.units_per_pixel(); }

bool is_near(int a, int b) {
    const wide t = get_units_per_pixel();
    return wide{b} - t < a && a < wide{b} + t;
}

bool is_within_distance(int a, int b, int limit) { return std::llabs(wide{b} - a) < limit; }

bool is_near_line(int x, int y, int x1, int y1, int x2, int y2) {
    const line_estimate e = estimate_line(x, y, x1, y1, x2, y2);
    const double d = std::abs(e.c / e.l);
    return 2.0 * d < static_cast<double>(get_units_per_pixel());
}

bool is_on_line(int x, int y, int x1, int y1, int x2, int y2) {
    const line_estimate e = estimate_line(x, y, x1, y1, x2, y2);
    return std::abs(e.c) < e.l;
}

arc_circle near_arc_circle(int x1, int y1, int x2, int y2, int curve, int side, int tol) {
    const double c = 6.0 - 0.1 * curve;
    // The midpoint is an integer (truncated) and so is the turned half-chord; doubles hold
    // them exactly for any coordinates a document can have.
    const wide mx = (wide{x1} + x2) / 2;
    const wide my = (wide{y1} + y2) / 2;
    const double px = static_cast<double>(mx) + static_cast<double>(side) * (y2 - my);
    const double py = static_cast<double>(my) - static_cast<double>(side) * (x2 - mx);
    arc_circle a;
    a.cx = (1.0 + c) * px - c * static_cast<double>(mx);
    a.cy = (1.0 + c) * py - c * static_cast<double>(my);
    a.r2 = (x1 - a.cx) * (x1 - a.cx) + (y1 - a.cy) * (y1 - a.cy);
    a.band = (7.0 + c) * tol;
    return a;
}

bool is_near_arc(int x, int y, int x1, int y1, int x2, int y2, int curve, int side, int tol) {
    const double q = (static_cast<double>(y) - y2) * (static_cast<double>(x) - x1 + 0.001) -
                     (static_cast<double>(y) - y1) * (static_cast<double>(x) - x2 + 0.001);
    if (!(side * q > 0.0)) return false;
    const arc_circle a = near_arc_circle(x1, y1, x2, y2, curve, side, tol);
    const double d2 = (x - a.cx) * (x - a.cx) + (y - a.cy) * (y - a.cy);
    return std::abs(d2 - a.r2) < a.band;
}

distance_result point_distance(double x1, double y1, double x2, double y2) {
    const double dist = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
    return {dist, 1.0 / (dist + 0.01)};
}

// ---------------------------------------------------------------- [SECTION] Grid snapping

int round_to_grid(int value, int grid, int half) {
    if (grid == 0) return value;
    // C++ division truncates toward zero, which puts halves away from zero on both sides.
    const wide shifted = value > 0 ? wide{value} + half : wide{value} - half;
    const wide result = shifted / grid * grid;
    if (result > std::numeric_limits<int>::max())
        return static_cast<int>(wide{std::numeric_limits<int>::max()} / grid * grid);
    if (result < std::numeric_limits<int>::min())
        return static_cast<int>(wide{std::numeric_limits<int>::min()} / grid * grid);
    return static_cast<int>(result);
}

rect snap_rect_to_grid(int grid, const rect& r) {
    if (grid == 0) return r;
    const int half = grid / 2;
    return {round_to_grid(r.left, grid, half), round_to_grid(r.top, grid, half),
            round_to_grid(r.right, grid, half), round_to_grid(r.bottom, grid, half)};
}

// ---------------------------------------------------------------- [SECTION] Window placement

window_move window_move_inside_parent(const rect& outer, const rect& parent_client,
                                      bool is_frame_window, std::optional<int> panel_width) {
    wide dx = 0;
    wide dy = 0;

    if (!is_frame_window) {
        const wide over_right = wide{parent_client.right} - outer.right;
        const wide over_bottom = wide{parent_client.bottom} - outer.bottom;
        if (over_right > -100 && over_bottom > -100) {
            dx += std::min<wide>(over_right, 0);
            dy += std::min<wide>(over_bottom, 0);
        }

        const wide left = outer.left + dx;
        const wide top = outer.top + dy;
        const wide w = panel_width ? *panel_width : hooks::shell.sequencer_panel_width();
        if (left + w > -100) {
            dx += std::max<wide>(w - left, 0);
            dy += std::max<wide>(30 - top, 0);
            return {saturate_int(dx), saturate_int(dy)};
        }
    }

    const wide left = outer.left + dx;
    const wide top = outer.top + dy;
    if (left > -100) {
        dx += std::max<wide>(-left, 0);
        dy += std::max<wide>(-top, 0);
    }
    return {saturate_int(dx), saturate_int(dy)};
}

// ---------------------------------------------------------------- [SECTION] Drawing targets

gui::text_size get_text_extent(window_id win, std::string_view text) {
    return gui::draw_context::for_window(win).text_extent(text);
}

gui::text_size get_text_extent(const gui::draw_context& target, std::string_view text) {
    return target.text_extent(text);
}

void set_window_mapping(window_id win, gui::point win_org, gui::point win_ext,
                        gui::point view_org, gui::point view_ext) {
    gui::draw_context target = gui::draw_context::for_window(win);
    set_window_mapping(target, win_org, win_ext, view_org, view_ext);
}

void set_window_mapping(gui::draw_context& target, gui::point win_org, gui::point win_ext,
                        gui::point view_org, gui::point view_ext) {
    target.set_mapping({win_org, win_ext, view_org, view_ext});
}

}  // namespace mdr
