// What the painter learnt of each Object it drew: the row as drawn, the rectangle it
// recorded and the document area its drawing covered, so that a later paint rejects an
// unchanged Object outside the area to paint before composing, measuring or drawing it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// A paint of dc that repeats the last one (nothing it reads changed since but a scroll that
// moved the whole picture, the same levels drawn) records the very Object rectangles that
// paint left, moved with the picture: keeps_object_rects is true when they are still in
// objrect_ as it left them, one per Object, and may be kept (held) instead.
// left_object_rects closes a paint that ran to its end.
bool keeps_object_rects(const gui::draw_context& dc, bool repeats, const std::vector<int>& levels);
void left_object_rects(const gui::draw_context& dc, const std::vector<int>& levels);

// The Objects of one level, by their index in the level's Objects, that a paint keeping the
// rectangles walks: in table order, those whose drawing may meet the area to paint, and the
// last one the Object loop visits (-1: none).
struct kept_objects {
    std::vector<std::uint32_t> shown;
    std::int64_t last = -1;
};
// Sorted by where they drew at the first paint of the level that keeps the rectangles, from
// what was learnt, and held while paints keep them (scrolls included), so that a question
// costs the Objects near the area to paint; visits tells which Objects the loop draws or
// culls. Call after begin_object_culling opened the level; good until the next call.
const kept_objects& objects_kept_on(int level, const std::vector<const object_row*>& objects,
                                    const std::function<bool(const object_row&)>& visits);

// Forgets every target's cull state (tests, a new document).
void forget_object_culling();

}  // namespace mdr
