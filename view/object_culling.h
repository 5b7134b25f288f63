// What the painter learnt of each Object it drew: the row as drawn, the rectangle it
// recorded and the document area its drawing covered, so that a later paint rejects an
// unchanged Object outside the area to paint before composing, measuring or drawing it.
#pragma once

#include <cstdint>
#include <string>

#include "document/records.h"
#include "platform/gui/draw.h"

namespace mdr {

// Everything besides the Object's own row that decides where its drawing falls: a change
// of any of it forgets what was learnt for the target.
struct object_paint_inputs {
    gui::font id_font;
    gui::font alt_font;
    std::int32_t p52 = 0, p62 = 0, p55 = 0, p65 = 0;
    std::int32_t no_protrude = 0;
    std::string format_item;
    std::string annotation;
    int annotation_method = 0;
    // Change stamps of the tables an Object's drawing reads: parameters (f_ values shown
    // for hidden IDs, drop texts, embedded pictures).
    std::uint64_t numbers = 0, strings = 0, values = 0, drop_texts = 0, attachments = 0;
    int width = 0, height = 0;  // the target's size sets the scale of pictures and marks
    friend bool operator==(const object_paint_inputs&, const object_paint_inputs&) = default;
};

// Opens the cull state of dc's target for one level's Objects. False when the target is one
// that is never culled (a printer page or a metafile records everything it is given).
bool begin_object_culling(const gui::draw_context& dc, const object_paint_inputs& inputs);

// For an Object about to be drawn on level with the given mark: true when it was drawn
// before from the same row and mark at the same scale and everything it drew lies outside
// the drawable area; its recorded rectangle is then recorded again, as drawing it would.
bool cull_object(gui::draw_context& dc, const object_row& o, int level, int mark);

// Starts learning what the Object's drawing covers; learn_object then keeps it with the
// row drawn and the rectangle recorded (when the drawing recorded one).
void begin_learning_object(gui::draw_context& dc);
void learn_object(gui::draw_context& dc, const object_row& o, int level, int mark);

// Forgets every target's cull state (tests, a new document).
void forget_object_culling();

}  // namespace mdr
