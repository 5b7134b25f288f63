// The document's five font slots (Object ID, alternative ID, Link label, text window, drop
// text), built from document parameters into logfont_ and handed out to the painter and
// the text windows.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

#include "document/para_codes.h"
#include "platform/gui/draw.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

// Slot numbers.
constexpr int id_font_slot = 0;
constexpr int alt_id_font_slot = 1;
constexpr int link_label_font_slot = 2;
constexpr int text_window_font_slot = 3;
constexpr int drop_text_font_slot = 4;

// A built slot font as the document describes it: height is the negative character
// height (-round(points × 1.34)), weight 400 normal, no escapement.
struct logfont_row {
    int slot = 0;
    gui::font font;
};
extern ordered_table<logfont_row> logfont_;

// The slot's font, built when missing; mode 1 as built, any other mode with the height
// multiplied by 4 (the drawing size in document units).
gui::font slot_font(int slot, int mode);

// The slot's font as a window or control shows text in it: its face and style at the point
// size the slot was built from.
gui::font_spec slot_font_spec(int slot);

// Builds slots 0..4 again from the parameters (after open, undo, redo and paste).
void rebuild_slot_fonts();

// Where each slot's font lives among the parameters: the face is string parameter
// face_code; the size (points - 10), weight (- 400), italic and underline are the numeric
// parameters base .. base + 3. One row per slot, in slot order.
struct font_para_row {
    int slot;
    int face_code;
    int base;
    std::string_view label;         // in the Font dialog
    std::string_view default_face;  // when the document names none
};
constexpr font_para_row fontparas_[] = {
    {id_font_slot, para::id_font_face, para::id_font, "Object ID", "Sans Serif"},
    {alt_id_font_slot, para::alt_id_font_face, para::alt_id_font, "Object ID (Alt)", "Serif"},
    {link_label_font_slot, para::link_label_font_face, para::link_label_font, "Link label", "Serif"},
    {text_window_font_slot, para::text_window_font_face, para::text_window_font, "Textwindow", "Sans Serif"},
    {drop_text_font_slot, para::drop_text_font_face, para::drop_text_font, "Drop text", "Sans Serif"},
};
constexpr int slot_count = static_cast<int>(std::size(fontparas_));

// The point sizes a slot can have; a stored size beyond them takes the nearest.
constexpr int smallest_points = 1;
constexpr int largest_points = 1638;

// The character height of a point size (taken into the range above), as a negative
// height, and back.
std::int32_t height_of_points(int points);
int points_of_height(std::int32_t height);

// The slot's row in logfont_; npos when it is not built.
ordered_table<logfont_row>::handle find_slot_row(int slot);

}  // namespace mdr
