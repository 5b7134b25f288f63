// The overlay pattern of a level: figures, axes, a grid, stars or the world map drawn over
// the basic fill and under the level's entities, in the level's own mapping.
#pragma once

#include <optional>
#include <string_view>

#include "platform/gui/draw.h"

namespace mdr {

// The patterns of the Background dialog's list: position in the list, the code kept per
// level (parameter 10000 + level), the name shown, the brush of its figures.
struct grid1_row {
    int index;
    int code;
    std::string_view name;
    gui::brush_style brush;
};
extern const grid1_row grid1_[11];

// First row with that code (list position); none when there is none.
std::optional<grid1_row> grid1_by_code(int code);
std::optional<grid1_row> grid1_by_index(int index);

// The code that hides a level from the painter altogether.
constexpr int invisible_pattern = 17;

// Draws pattern code into dc in its current mapping, in the line colour (parameter 5);
// nothing for 0 or a code no row lists.
void draw_level_pattern(int code, gui::draw_context& dc);

// The figure of code alone, with the pen and brush already selected.
void draw_pattern_figure(int code, gui::draw_context& dc);

}  // namespace mdr
