// The pictures of the toolbar's buttons, drawn in code: a raised grey face with a small
// glyph for each button, and the Lock button's closed padlock.
#pragma once

#include "platform/gui/draw.h"

namespace mdr {

constexpr int button_picture_size = 27;

// Draws the picture of a button bitmap number with its top left corner at (left, top); a
// number without a picture draws the bare face.
void draw_button_picture(gui::draw_context& dc, int bitmap, int left, int top);

}  // namespace mdr
