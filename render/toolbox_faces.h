// The pictures of the Toolbox's buttons, drawn in code: one small figure per picture id.
#pragma once

#include <cstdint>

#include "platform/gui/draw.h"

namespace mdr {

// Width and height of a button's picture.
constexpr int button_face_width = 23;
constexpr int button_face_height = 20;

// Draws picture `bitmap` with its top-left corner at (x, y); an unknown id draws the plain
// button face. The context's drawing tools are restored afterwards.
void draw_button_face(gui::draw_context& dc, std::int32_t bitmap, int x, int y);

}  // namespace mdr
