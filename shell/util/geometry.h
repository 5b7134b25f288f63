// Document geometry shared by all subsystems: hit tests against points, straight lines and
// arcs, distances, grid snapping, where a child window must move to stay in view, and text
// measurement and coordinate mapping on drawing targets.
#pragma once

#include <optional>
#include <string_view>

#include "platform/gui/draw.h"
#include "platform/gui/window_id.h"
#include "shell/util/rect.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Hit tests

// Document units per screen pixel at the current zoom (13 at 100 %), the hit tolerance.
int get_units_per_pixel();

// True when a lies strictly within the hit tolerance of b.
bool is_near(int a, int b);

// True when abs(b - a) < limit.
bool is_within_distance(int a, int b, int limit);

// True when (x, y) is near the infinite line through (x1, y1) and (x2, y2), at the zoom's
// tolerance. The end points do not bound the line.
bool is_near_line(int x, int y, int x1, int y1, int x2, int y2);

// The same line test with a bound of about one document unit, whatever the zoom.
bool is_on_line(int x, int y, int x1, int y1, int x2, int y2);

// True when (x, y) lies on side `side` (+1 or -1) of the chord from (x1, y1) to (x2, y2)
// and near the circular arc of a curved Link with curvature `curve`; tol scales the band.
bool is_near_arc(int x, int y, int x1, int y1, int x2, int y2, int curve, int side, int tol);

// The circle is_near_arc measures against: its centre, the squared radius, and the band
// (7 + c) * tol that the squared distance may miss it by; no point is near when band <= 0.
struct arc_circle {
    double cx = 0.0, cy = 0.0, r2 = 0.0, band = 0.0;
};
arc_circle near_arc_circle(int x1, int y1, int x2, int y2, int curve, int side, int tol);

struct distance_result {
    double dist = 0.0;
    double inv = 0.0;  // 1 / (dist + 0.01): finite even for equal points
};

distance_result point_distance(double x1, double y1, double x2, double y2);

// ---------------------------------------------------------------- [SECTION] Grid snapping

// Rounds value to a multiple of grid, halves away from zero (half is normally grid / 2).
// A grid of 0 leaves the value as it is; a result beyond the int range becomes the grid
// multiple nearest that limit.
int round_to_grid(int value, int grid, int half);

// Each coordinate rounded to the grid; a grid of 0 returns the rectangle unchanged.
rect snap_rect_to_grid(int grid, const rect& r);

// ---------------------------------------------------------------- [SECTION] Window placement

struct window_move {
    int dx = 0;
    int dy = 0;

    friend bool operator==(const window_move&, const window_move&) = default;
};

// The move that brings a window back into view, its size kept. `outer` is the window's
// outer rectangle in its parent's client coordinates and `parent_client` the parent's
// client rectangle (origin 0, 0). A child window is pulled back by a right or bottom
// overhang of less than 100, then pushed right of the Sequencer panel and 30 below the
// parent's top (below the toolbar); the frame window only gets its left and top put back
// to 0. Windows 100 or more off to the left stay where they are. `panel_width` defaults to
// the Sequencer panel's current width.
window_move window_move_inside_parent(const rect& outer, const rect& parent_client,
                                      bool is_frame_window,
                                      std::optional<int> panel_width = std::nullopt);

// ---------------------------------------------------------------- [SECTION] Drawing targets

// Size of text (the document's bytes) in the current font of the target, in its logical
// units. A window is measured in the font it keeps between drawing contexts; a window that
// is gone measures 0 by 0.
gui::text_size get_text_extent(window_id win, std::string_view text);
gui::text_size get_text_extent(const gui::draw_context& target, std::string_view text);

// Sets the target's window origin and extent and viewport origin and extent; the mapping
// mode is left as it is. An extent with a zero component leaves the mapping unchanged.
void set_window_mapping(window_id win, gui::point win_org, gui::point win_ext,
                        gui::point view_org, gui::point view_ext);
void set_window_mapping(gui::draw_context& target, gui::point win_org, gui::point win_ext,
                        gui::point view_org, gui::point view_ext);

}  // namespace mdr
