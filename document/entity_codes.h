// The codes of the document's entities by name: Shape kinds, point kinds, Link forms,
// cluster codes, and the Toolbox's groups with the drawing tools of group 1.
#pragma once

#include <cstdint>

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Shapes and points

// A Shape's Kind; the rest of its kinds are the drawing tools' own.
namespace shape_kind {
constexpr std::int32_t mark_region = 0;   // the mark-region rectangle, removed with the marks
constexpr std::int32_t rectangle = 1;
constexpr std::int32_t line = 7;          // with Ref 0: the rubber band of a polygon being drawn
constexpr std::int32_t curve = 9;         // bent by its bend handle
constexpr std::int32_t region_mark = 25;  // a second marking frame, removed with the marks
constexpr std::int32_t polygon = 26;      // corner points in its attachment of kind 27
constexpr std::int32_t polyline = 27;     // likewise
constexpr std::int32_t bezier = 38;       // control values in its attachment of kind 26
}  // namespace shape_kind

// A point's Kind beside the point styles 1..8.
namespace point_kind {
constexpr std::int32_t vertex = 11;  // a polygon vertex entered but not yet part of a figure
}  // namespace point_kind

// ---------------------------------------------------------------- [SECTION] Links

// Line form codes (the Link's `lnkshape_` code); 16 is drawn as 7.
namespace link_form {
constexpr int straight = 0;
constexpr int v_h = 1;
constexpr int h_v = 2;
constexpr int v_h_v = 3;
constexpr int h_v_h = 4;
constexpr int curve1 = 5;
constexpr int curve2 = 6;
constexpr int tapered = 7;
constexpr int double_line = 8;
constexpr int slope_horz = 9;
constexpr int horz_slope = 10;
constexpr int arc = 11;
constexpr int spiral = 12;
constexpr int sawtooth = 13;
constexpr int bezier = 14;
constexpr int organic = 15;
constexpr int tapered_alt = 16;
}  // namespace link_form

// ---------------------------------------------------------------- [SECTION] Clusters

// The layout code of an Object's cluster.
namespace cluster_code {
constexpr std::int32_t non_cluster = 0;
constexpr std::int32_t branch_elliptical = 1;
constexpr std::int32_t branch_circular = 2;
constexpr std::int32_t branch_right = 3;
constexpr std::int32_t branch_left = 4;
constexpr std::int32_t branch_bottom = 5;
constexpr std::int32_t branch_top = 6;
constexpr std::int32_t branch_star = 7;
constexpr std::int32_t branch_indent = 8;
constexpr std::int32_t collapsed = 9;
constexpr std::int32_t tree_right = 11;
constexpr std::int32_t tree_left = 12;
constexpr std::int32_t tree_circular = 13;
constexpr std::int32_t tree_elliptical = 14;
constexpr std::int32_t tree_bottom = 15;
constexpr std::int32_t tree_top = 16;
}  // namespace cluster_code

// ---------------------------------------------------------------- [SECTION] Toolbox

// The Toolbox's button groups, as current_tool and set_current_tool take them.
namespace toolbox_group {
constexpr int control = 0;       // the buttons that are no tools
constexpr int drawing = 1;       // a drawing tool (below) or a shape kind
constexpr int fill = 2;          // 1 outline, 2 solid, 3..8 hatches
constexpr int point_style = 3;   // 1..8
constexpr int object_shape = 4;  // a shape code, or the chosen icon's number
constexpr int link_form = 5;
constexpr int line_width = 6;    // 0 thin, 1 thick
}  // namespace toolbox_group

// The drawing group's tools that draw no Shape of their own kind.
namespace drawing_tool {
constexpr std::int32_t mark_region = 0;
constexpr std::int32_t point = 16;
constexpr std::int32_t eraser = 24;
constexpr std::int32_t polygon = 26;
constexpr std::int32_t polyline = 27;
}  // namespace drawing_tool

}  // namespace mdr
