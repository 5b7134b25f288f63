// The presses that build polygons and polylines vertex by vertex, and the presses that start
// dragging a vertex or a plotted point or that work the Point tool and the Eraser.
#pragma once

#include <optional>

#include "document/entity_codes.h"
#include "viewport/drag_state.h"

namespace mdr {

// Each answers none when its conditions do not hold (the press goes on to the next rule),
// else what start_drag answers.

// A plain left press on a point with the Polygon tool, on the first vertex of a level's
// vertices (three or more): makes them one polygon Shape, as the step "Create Polygon".
std::optional<bool> close_polygon(const mouse_input& press);
// A Ctrl left press with the Polyline tool: adds the press as a vertex and, with three or
// more vertices on the level, makes them one polyline Shape ("Create Polyline").
std::optional<bool> finish_polyline(const mouse_input& press);
// A left press on a vertex of a marked polygon or polyline: the vertex drag (mode 9).
std::optional<bool> start_vertex_drag(const mouse_input& press);
// A left press near a plotted point, outside polygon entry: the point drag (mode 9).
std::optional<bool> start_point_drag(const mouse_input& press);
// A plain left press of the Point tool (plots, mode 6) or the Eraser (mode 7); nothing on a
// locked level or document.
std::optional<bool> point_tool_press(const mouse_input& press);
// A plain left press of the Polygon or Polyline tool: a new vertex at the snapped press. A
// press on a vertex already entered adds none and goes on to the next rules.
std::optional<bool> add_polygon_vertex(const mouse_input& press);

// The style of a new polygon (fill from the Toolbox) or polyline (no fill part).
std::int32_t new_figure_style(bool polygon);

}  // namespace mdr
