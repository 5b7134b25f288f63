// Arrowheads at the ends of Links (twelve styles, one or two heads an end) and the small
// owner-drawn pictures of the Link and Shape dialogs' lists: arrowhead samples, line-form
// pictures and line-style samples.
#pragma once

#include "platform/gui/draw.h"
#include "shell/util/rect.h"

namespace mdr {

// Number of arrowhead styles; a style outside 0 .. arrowhead_style_count − 1 draws nothing.
constexpr int arrowhead_style_count = 12;

// `count` heads of `style` at `tip`, pointing from `from` to `tip` (count 2: a second head
// right behind the first, anything else above 0: one). inv stands for 1 / (length + 0.01)
// of the line; back is 28 for ordinary heads (wings 14 to either side) and 15 for wide
// ones (wings 27).
void draw_link_head(int back, int count, int style, gui::draw_context& dc, double inv, gui::point from,
                    gui::point tip);

// Heads 35 units long along the X axis at (x_tip, y_tip), pointing away from x_from (+X
// when x_tip = x_from).
void draw_horizontal_head(int count, int style, gui::draw_context& dc, int x_from, int x_tip, int y_tip);

// The same along the Y axis, pointing away from y_from.
void draw_vertical_head(int count, int style, gui::draw_context& dc, int y_from, int x_tip, int y_tip);

// One head of `style` from its wing points and tip, with the caller's pen and brush.
void draw_head_shape(gui::draw_context& dc, int style, gui::point w1, gui::point tip, gui::point w2);

// List-row pictures, in the row's pixels (y down) between top and bottom: the sample of an
// arrowhead style with its tip at x = 40, and the picture of a line form between x = 5 and
// x = 25. False, drawing nothing, for a style outside 0..11 or a form outside 0..15.
bool draw_arrowhead_sample(int style, gui::draw_context& dc, int top, int mid, int bottom);
bool draw_link_form_icon(int form, gui::draw_context& dc, int top, int mid, int bottom);

// One row (0 "Solid", 1 "Dash", 2 "Dot") of the Shape dialogs' line-style list in the row
// rectangle r (pixels, y down); `states` is the owner-draw state, bit 1 meaning selected.
// False, drawing nothing, for a row outside 0..2.
bool draw_shape_style_sample(int row, gui::draw_context& dc, int states, const rect& r);

}  // namespace mdr
