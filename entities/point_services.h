// The point styles: the kind a Point stores, its place in the Point Shape list, the margin
// repainted around it, its name, and the small sample the list draws beside the name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/gui/draw.h"

namespace mdr {

struct point_para_row {
    int pos = 0;   // place in the Point Shape list
    int code = 0;  // the kind stored in a Point
    int size = 0;  // document units repainted around a Point of this style when it moves
    std::string_view name;
};

extern const std::array<point_para_row, 8> point_para_;

// Draws the sample of the style at list position pos around x 10 and the item's middle ym,
// in pixels, with the pen the list selected; the Sphere fills solid black. Nothing for a
// position outside the list.
void draw_point_sample(gui::draw_context& dc, int pos, int ym);

}  // namespace mdr
