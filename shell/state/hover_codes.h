// What the mouse is over in the diagram view, by code: classify_point answers with them and
// the cursor hints give each its cursor and status hint.
#pragma once

namespace mdr {

namespace hover {
// 1..8 resize handles of a marked Shape (1 and 5 the ends of a line Shape)
constexpr int shape_inside = 9;
constexpr int object_action = 10;
constexpr int link = 11;
constexpr int object_band = 12;  // the left band, or a Class Object's title band
constexpr int shape = 13;
constexpr int label = 14;
constexpr int link_end1 = 15;
constexpr int link_end2 = 16;
constexpr int line_midpoint = 20;
constexpr int link_midpoint = 21;
constexpr int symbol_centre = 22;
constexpr int control_point1 = 23;
constexpr int control_point2 = 24;
constexpr int vertex = 25;
constexpr int void_area = 50;
constexpr int object_no_action = 54;
constexpr int point = 56;
constexpr int margin = 57;
constexpr int locked_object = 100;  // 101..108: resize handles 1..8 of a marked Object
constexpr int object_centre = 120;
}  // namespace hover

}  // namespace mdr
