// The Shapes and Points of one level as the painter draws them: each Shape in its line
// and fill, with the marks of marked Shapes on the view, and each Point with its marker.
#pragma once

#include "platform/gui/draw.h"

namespace mdr {

// The Shapes of level, in table order, unless "Hide Shapes" is checked; a Shape whose fill
// colour the Shape colour mask hides is left out. Marks only on the view window.
void draw_shapes(gui::draw_context& dc, int level);

// The Points of level, unless "Hide Points" is checked; never on the Overview. Leaves a
// hollow brush selected.
void draw_points(gui::draw_context& dc, int level);

// Makes the painter call the two routines above.

}  // namespace mdr
