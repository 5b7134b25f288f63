// The line forms of Links: one procedure turns a form code, a curvature and the arrowhead
// counts and styles into the lines, arcs, polygons and curves between two end points, with
// the pen and brush the caller selected. Also the corner, spiral and sawtooth pieces.
#pragma once

#include <vector>

#include "document/entity_codes.h"
#include "platform/gui/draw.h"

namespace mdr {

// Draws a Link of `form` from (x1, y1), the tail end, to (x2, y2), the head end, with
// head_count / tail_count arrowheads of head_style / tail_style. inv_len is
// 1 / (distance of the end points + 0.01). control_points are C1x, C1y, C2x, C2y for the
// Bezier and Organic forms; those forms draw nothing without exactly four. An unknown form
// draws nothing. Never fails.
void draw_link_line(int form, int head_count, int tail_count, int head_style, int tail_style, int curvature,
                    gui::draw_context& dc, double inv_len, int x1, int y1, int x2, int y2,
                    const std::vector<int>& control_points);

// The two legs a–corner–b; with rounding not 0 and both |ax − bx| and |ay − by| over 30
// the corner becomes a quarter ellipse whose radii are a quarter of each leg.
void draw_elbow(int rounding, gui::draw_context& dc, gui::point a, gui::point corner, gui::point b);

// While on, a run of many small steps (a spiral's half circles) draws only the steps that may
// touch the drawable area. Only for a context that sums no reach, to which every step adds.
void clip_link_runs(bool on);

// Half circles of radius h over the steps (dx, dy) from (x, y), on alternate sides by the
// parity of the counter i, for i up to (not including) end. Draws nothing when i >= end.
void draw_spiral_run(gui::draw_context& dc, int i, int end, double x, double y, double h, double dx, double dy);

// Teeth u, v, u + d stepped by d for i up to (not including) end. Draws nothing when
// i >= end.
void draw_sawtooth_run(gui::draw_context& dc, int i, int end, double ux, double uy, double vx, double vy,
                       double dx, double dy);

}  // namespace mdr
