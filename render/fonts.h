// The document's five font slots (Object ID, alternative ID, Link label, text window, drop
// text), built from document parameters into logfont_ and handed out to the painter and
// the text windows, and the Font dialog that changes them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/draw.h"
#include "platform/gui/events.h"
#include "platform/gui/window_id.h"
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

// Builds slots 0..4 again from the parameters (after open, undo, redo and paste).
void rebuild_slot_fonts();

// The Fonts command: the Font dialog over window; on OK the document is changed and the
// view repainted.
void open_font_dialog(window_id window);
gui::result dlg_font_eh(window_id dlg, const gui::event& e);


}  // namespace mdr
