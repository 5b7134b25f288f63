// Drawing over the painted view without repainting it: the switch of the view into the
// inverting mode for a drag and back, and the mark of the entity under the mouse. A figure
// drawn a second time in the inverting mode leaves the pixels as they were.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gui/draw.h"
#include "platform/gui/window_id.h"
#include "shell/util/rect.h"

namespace mdr {

// The view draws dotted white hairlines in the inverting mode with a hollow brush.
void begin_drag_drawing();
// The view draws in the copying mode again.
void end_drag_drawing();

// The guide cross through (x, y), document units of the current level: always for kind 2
// (Ctrl), else only while the crosshair setting is on; nothing while auto-scroll bumps.
void draw_guide_lines(int kind, int x, int y);
// The rubber Link line from (x1, y1) to (x2, y2) in link form `form` (Bezier forms straight).
void draw_drag_polyline(int form, int x1, int y1, int x2, int y2);
// The outline of a Shape of `kind` with curvature `points` and drawing flag `flag` over r.
void draw_drag_shape(int kind, int points, int flag, const rect& r);

// Whether the three above draw now: nothing while auto-scroll bumps, and guide lines of a
// kind other than 2 only with the crosshair setting on.
bool drag_drawing_suppressed();
bool guide_lines_wanted(int kind);

// The same figures drawn whatever the setting and bumping_ say: taking down a figure that
// is known to be on screen must draw it again even when a new one would be skipped.
void paint_guide_lines(int x, int y);
void paint_drag_polyline(int form, int x1, int y1, int x2, int y2);
void paint_drag_shape(int kind, int points, int flag, const rect& r);
// A straight line, and a rectangle's outline, with the drag pen.
void paint_drag_line(int x1, int y1, int x2, int y2);
void paint_drag_box(const rect& r);
// A Link being bent: its line of `form` and curvature from (x1, y1) to (x2, y2).
void paint_link_bend_line(int form, int curvature, int x1, int y1, int x2, int y2);
// Computes and caches the label point of that line as the painter would; none when the
// form and curvature give no middle point or there is no view.
std::optional<gui::point> cache_bend_label_point(int form, int curvature, std::uint16_t ref1, std::uint16_t ref2,
                                                 int x1, int y1, int x2, int y2);
// A handle square around (x, y).
void paint_drag_square(int x, int y);

// The mark of hover code `hover` over r (document units of the current level) on target:
// 13 and 14 the rectangle, 11 a square at each end (r holds the two ends), any other code an
// Object's dotted frame with its band divider (and its handles while a Link is dragged
// out). Inverting: drawing it again erases it. The target's drawing tools are kept.
void draw_hover_mark(window_id target, int hover, const rect& r);

}  // namespace mdr
