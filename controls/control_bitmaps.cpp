// The bitmap resources of the controls, one row each: id, size and the routine that draws it.
#include "controls/control_bitmaps.h"

#include <array>

#include "platform/error.h"

namespace mdr {

namespace {

using gui::draw_context;
using gui::rgb;

// A sheet with its top right corner folded and three lines of text.
void draw_document_file(draw_context& dc) {
    dc.set_pen({1, gui::pen_style::solid, rgb(64, 64, 64)});
    dc.set_brush({gui::brush_style::solid, gui::white});
    const std::array<gui::point, 6> sheet{{{2, 0}, {9, 0}, {12, 3}, {12, 13}, {2, 13}, {2, 0}}};
    dc.polygon(sheet);
    dc.line({9, 0}, {9, 3});
    dc.line({9, 3}, {12, 3});
    for (int y : {5, 7, 9, 11}) dc.line({4, y}, {11, y});
}

// A folder tab: a raised card with a darker top edge.
void draw_tab(draw_context& dc) {
    dc.fill_rect(0, 0, 16, 16, rgb(192, 192, 192));
    dc.set_pen({1, gui::pen_style::solid, rgb(0, 0, 128)});
    dc.set_brush({gui::brush_style::solid, rgb(255, 255, 224)});
    dc.rectangle(1, 4, 15, 15);
    dc.fill_rect(2, 1, 8, 5, rgb(0, 0, 128));
}

struct bitmap_row {
    int id;
    int width;
    int height;
    void (*draw)(draw_context& dc);
};

// id, width, height, drawing
constexpr bitmap_row bitmaps_[] = {
    {tab_bitmap, 16, 16, draw_tab},
    {document_file_bitmap, 14, 14, draw_document_file},
};

const bitmap_row* find_row(int id) {
    for (const bitmap_row& b : bitmaps_)
        if (b.id == id) return &b;
    return nullptr;
}

const bitmap_row& row_of(int id) {
    if (const bitmap_row* b = find_row(id)) return *b;
    throw numbered_error(missing_resource_error, "no bitmap resource " + std::to_string(id));
}

}  // namespace

namespace {

draw_context drawn(const bitmap_row& b) {
    draw_context dc = draw_context::for_image(b.width, b.height, rgb(192, 192, 192));
    b.draw(dc);
    return dc;
}

}  // namespace

draw_context load_bitmap(int id) { return drawn(row_of(id)); }

std::optional<draw_context> program_bitmap(std::int32_t id) {
    const bitmap_row* b = find_row(id);
    if (!b) return std::nullopt;
    return drawn(*b);
}

gui::text_size bitmap_size(int id) {
    const bitmap_row& b = row_of(id);
    return {b.width, b.height};
}

}  // namespace mdr
