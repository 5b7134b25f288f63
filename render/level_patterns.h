// The overlay pattern of a level: figures, axes, a grid, stars or the world map drawn over
// the basic fill and under the level's entities.
#pragma once

#include "platform/gui/draw.h"

namespace mdr {

// Draws pattern code into dc in its current mapping; nothing for 0 or an unknown code.
void draw_level_pattern(int code, gui::draw_context& dc);

}  // namespace mdr
