// What a Shape's kind means: the figure draw_shape makes of it, the line kinds, the hit
// test on its outline, the vertices and edges that mouse editing snaps to, and the line
// style that new Shapes take.
#pragma once

#include <cstdint>
#include <vector>

#include "document/geometry_records.h"
#include "platform/gui/draw.h"
#include "platform/tables/ordered_table.h"
#include "shell/util/rect.h"

namespace mdr {

// Style bits of a Shape record.
namespace shape_style {
constexpr std::int32_t filled = 0x1;
constexpr std::int32_t thick = 0x2;
constexpr std::int32_t dashed = 0x4;
constexpr std::int32_t dotted = 0x8;
constexpr std::int32_t rotated = 0x10;
constexpr std::int32_t group_member = 0x20;
constexpr std::int32_t global_line = 0x40;
}  // namespace shape_style

// ---------------------------------------------------------------- [SECTION] Drawing

// Draws one Shape of `kind` in r (Left, Top, Right, Bottom as stored, never put in order)
// with the pen and brush the caller selected; rotated is 0 or 1. g carries the curvature
// (kind 9), the corners (kinds 26, 27) or the control points (kind 38); a Bezier without
// control points takes the default ones. An unknown kind draws nothing.
void draw_shape(int kind, gui::draw_context& dc, int rotated, const shape_geometry& g, const rect& r);

// Kinds 7, 9, 14, 15 and 38: (Left, Top) is the start and (Right, Bottom) the end.
bool is_line_shape(int kind);

// ---------------------------------------------------------------- [SECTION] Hit test

// True when (x, y) lies on the outline of the Shape at the current zoom; any point of a
// Shape less than 30 units wide or high hits it. Kinds without a rule (regions, polygons,
// polylines) are hit only through that small-shape rule.
bool is_point_on_shape(int kind, int curvature, int rotated, int x, int y, const rect& r);

// ---------------------------------------------------------------- [SECTION] Snapping

// The vertices of the Shape in the order mouse editing tries them; none for kinds without.
std::vector<gui::point> enum_shape_vertices(int kind, const rect& r);
// The Y of each horizontal edge, and the X of each vertical edge.
std::vector<int> enum_shape_horizontal_edges(int kind, const rect& r);
std::vector<int> enum_shape_vertical_edges(int kind, const rect& r);

// ---------------------------------------------------------------- [SECTION] Line style of new Shapes

// One row: 0 solid, 1 dashed, 2 dotted, as Shape Defaults chose it.
struct line_para_row {
    std::int32_t value = 0;
};
extern ordered_table<line_para_row> line_para_;

// Replaces the row.
void set_line_para(std::int32_t value);

struct default_line_style {
    int dashed = 0;  // 0 or 1
    int dotted = 0;  // 0 or 1
    friend bool operator==(const default_line_style&, const default_line_style&) = default;
};
default_line_style get_default_line_style();

}  // namespace mdr
