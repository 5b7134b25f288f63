// The label of an Object (its ID text) placed inside or beside its body, and the lit edges
// that make a protruding Object stand out on the side away from the shadow walls. They
// draw with the target's current font, text colour, pen and brush unless a pen is named.
#pragma once

#include <array>
#include <string_view>

#include "platform/gui/draw.h"
#include "render/shadow.h"
#include "shell/util/rect.h"

namespace mdr {

// Label modes: 0 one line, centred vertically; 1 one line when it fits, else wrapped.
// place % 65536 is the alignment (2 centred, 5 left); place / 65536 the offset index 0..7.
void draw_id_text(gui::draw_context& dc, int mode, const rect& r, int text_w, int font_h, int place,
                  std::string_view text);

// The label turned by 90 degrees, centred on (x, y).
void draw_rotated_label(gui::draw_context& dc, int x, int y, int text_w, int font_h, int place,
                        std::string_view text);

// How far the offset index moves the label down (k 1..7: up 120 .. down 120; 0 and 4: 0).
int label_offset(int place);

// Highlight edges; highlight is the edge colour, 0 for an Object that does not protrude
// (then nothing is drawn). The rectangle edges need white.
void draw_rect_highlight(gui::draw_context& dc, gui::colour highlight, const rect& r, const shadow_spec& shadow);
void draw_ellipse_highlight(int alt_shape, gui::colour highlight, const shadow_spec& shadow, gui::draw_context& dc,
                            const rect& r, int cx, int cy);
// corners: top, right, bottom, left.
void draw_diamond_highlight(gui::colour highlight, const shadow_spec& shadow, gui::draw_context& dc,
                            const std::array<gui::point, 4>& corners);
// corners: left point, top left, top right, right point, bottom right, bottom left.
void draw_hexagon_highlight(gui::colour highlight, const shadow_spec& shadow, gui::draw_context& dc,
                            const std::array<gui::point, 6>& corners);

}  // namespace mdr
