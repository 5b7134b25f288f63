// The line forms of Links, the rounded corner and the spiral and sawtooth runs.
#include "render/link_forms.h"

#include "render/arrowheads.h"

namespace mdr {

void draw_link_line(int, int, int, int, int, int, gui::draw_context&, double, int, int, int, int,
                    const std::vector<int>&) {}

void draw_elbow(int, gui::draw_context&, gui::point, gui::point, gui::point) {}

void draw_spiral_run(gui::draw_context&, int, int, double, double, double, double, double) {}

void draw_sawtooth_run(gui::draw_context&, int, int, double, double, double, double, double, double) {}

}  // namespace mdr
