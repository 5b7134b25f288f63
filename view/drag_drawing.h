// Drawing over the painted view without repainting it: the switch of the view into the
// inverting mode for a drag and back, and the mark of the entity under the mouse. A figure
// drawn a second time in the inverting mode leaves the pixels as they were.
#pragma once

#include "platform/gui/window_id.h"
#include "shell/rect.h"

namespace mdr {

// The view draws dotted white hairlines in the inverting mode with a hollow brush.
void begin_drag_drawing();
// The view draws in the copying mode again.
void end_drag_drawing();

// The mark of hover code `hover` over r (document units of the current level) on target:
// 13 and 14 the rectangle, 11 a square at each end (r holds the two ends), any other code an
// Object's dotted frame with its band divider (and its handles while a Link is dragged
// out). Inverting: drawing it again erases it. The target's drawing tools are kept.
void draw_hover_mark(window_id target, int hover, const rect& r);

}  // namespace mdr
