// The shape codes of an Object (its j_ shape field): the drawn forms 160..188, and the
// icon numbers from 201 on.
#pragma once

#include <cstdint>

namespace mdr::object_shape {

constexpr std::int32_t bar = 160;            // Bar
constexpr std::int32_t box = 161;            // Box
constexpr std::int32_t ellipse = 162;        // Ellipse
constexpr std::int32_t diamond = 163;        // Diamond
constexpr std::int32_t circle = 164;         // Circle
constexpr std::int32_t square = 166;         // Square
constexpr std::int32_t double_line = 167;    // Line2: the ID over two lines
constexpr std::int32_t icon_tool = 168;      // Icon(#)...: the toolbar's icon choice
constexpr std::int32_t picture_file = 169;   // Picture(file*): shows the file its kind-2 attachment names
constexpr std::int32_t symbol = 170;         // Symbol(angle*)
constexpr std::int32_t line = 172;           // Line1: the ID over one line
constexpr std::int32_t picture = 173;        // Picture: shows its kind-1 attachment
constexpr std::int32_t class_box = 174;      // Class
constexpr std::int32_t hexagon = 175;        // Hexagon
constexpr std::int32_t first_polygon = 183;  // Polygon3; the corner count is the code - 180
constexpr std::int32_t last_polygon = 188;   // Polygon8
constexpr std::int32_t first_icon = 201;     // icon numbers from here on

}  // namespace mdr::object_shape
