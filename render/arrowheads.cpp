// Arrowheads and the owner-drawn list pictures of the Link and Shape dialogs.
#include "render/arrowheads.h"

namespace mdr {

void draw_link_head(int, int, int, gui::draw_context&, double, gui::point, gui::point) {}

void draw_horizontal_head(int, int, gui::draw_context&, int, int, int) {}

void draw_vertical_head(int, int, gui::draw_context&, int, int, int) {}

void draw_head_shape(gui::draw_context&, int, gui::point, gui::point, gui::point) {}

bool draw_arrowhead_sample(int, gui::draw_context&, int, int, int) { return false; }

bool draw_link_form_icon(int, gui::draw_context&, int, int, int) { return false; }

bool draw_shape_style_sample(int, gui::draw_context&, int, const rect&) { return false; }

}  // namespace mdr
