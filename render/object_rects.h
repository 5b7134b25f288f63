// What a drawn Object leaves beyond its body: its row in the object rectangle cache, its
// shadows on the back wall and the floor, the handles of a marked Object in the view; and
// the output scale of each kind of target and the outline a link end follows.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gui/draw.h"
#include "render/shadow.h"
#include "shell/util/rect.h"

namespace mdr {

// Records the Object drawn on dc (mark 1 marked, 0 not, 10 or 11 a Symbol), then draws its
// wall shadows and, in the view, its handles (and a marked Symbol's centre circle).
void record_object_rect(gui::draw_context& dc, std::int32_t ref, int mark, int level, const rect& r,
                        int slide_vertical, int slide_horizontal, const shadow_spec& shadow);

// The device rectangle of an Object on a level above the current one (drawn behind it);
// none for the current level and below.
struct device_rect_result {
    rect device;
    int no_device = 1;
};
device_rect_result object_device_rect(int level, const gui::draw_context& dc, const rect& r);

// The factor by which picture sizes are scaled on the target.
double get_output_scale(const gui::draw_context& dc);

// The outline code a link end follows on an Object of this cluster code and shape.
int get_link_end_outline(int cluster, int shape);

// 0 for an empty or non-numeric text, else its integer value (blanks after the digits
// allowed).
int text_to_int_or_zero(std::string_view text);

}  // namespace mdr
