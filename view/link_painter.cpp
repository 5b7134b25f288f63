// Link painting for the diagram painter.
#include "view/link_painter.h"

#include "view/painter.h"

namespace mdr {

void draw_links(gui::draw_context&, int, int, const shadow_spec&) {}

void draw_link_shadow(int, int, const shadow_spec&, gui::draw_context&, double, int, int, int, int, int, int) {}

void register_link_painter() {
    hooks::paint_cross_level_links = [](gui::draw_context& dc, int level, int, const shadow_spec& shadow) {
        draw_links(dc, level, 1, shadow);
    };
    hooks::paint_same_level_links = [](gui::draw_context& dc, int level, int, const shadow_spec& shadow) {
        draw_links(dc, level, 0, shadow);
    };
}

}  // namespace mdr
