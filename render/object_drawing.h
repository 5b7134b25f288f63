// One Object drawn by its shape code: the body (box, bar, ellipse, circle, square, diamond,
// hexagon, class, symbol text, underline and double line, regular polygon, icon or
// picture), its lit edges and its label, then its rectangle recorded for the hit tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gui/draw.h"
#include "render/object_pictures.h"
#include "render/shadow.h"
#include "shell/util/rect.h"

namespace mdr {

// What the painter knows of one Object when it draws it.
struct object_draw_args {
    int shape = 0;
    std::int32_t ref = 0;
    int mark = 0;             // 1 when marked
    std::string text;         // the label as the painter composed it
    int level = 0;
    int x = 0;
    int y = 0;
    int font_h = 0;           // label height unit: round((p52 or p62 + 10) × 2.85)
    int alt_shape = 0;        // style 0x80
    int rotate = 0;           // style 0x80000
    int text_w = 0;           // width of text in the current font
    int place = 2;            // (style & 0x70000) + 2 centred or + 5 left
    int size = 15;
    int colour_index = 0;     // palette number of the body
    gui::colour highlight = 0;  // white when the Object protrudes, else 0
    std::string extension;    // picture file or symbol angle, else the contents
    shadow_spec shadow;
};

// Draws the Object with the pen, brush, text colour and ID font the painter selected and
// records its rectangle; a code without a rule draws and records nothing.
void draw_object_shape(gui::draw_context& dc, const object_draw_args& a);

// Depth of the Box's back face.
int get_box_depth(int alt_shape, std::string_view contents);

struct symbol_angle {
    int angle = 0;
    int flipped = 0;
    friend bool operator==(const symbol_angle&, const symbol_angle&) = default;
};
// Keeps symbol text upright.
symbol_angle normalize_symbol_angle(int angle);

}  // namespace mdr
