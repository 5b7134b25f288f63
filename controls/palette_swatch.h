// The palette colour item of the colour lists in dialogs: the colour's number, a swatch of
// it and its name, framed when selected.
#pragma once

#include "platform/gui/draw.h"
#include "platform/gui/owner_list.h"

namespace mdr {

// Draws palette colour index (0..31) as the item (left, top, right, bottom), in pixels
// of dc, y growing downward.
void draw_palette_swatch(gui::draw_context& dc, int index, bool selected, int left, int top, int right, int bottom);

// The painter of an owner-drawn list or combo whose item i stands for palette colour i.
gui::owner_item_painter palette_swatch_painter();

}  // namespace mdr
