// Owner-drawn list boxes of template dialogs: fixed-height items the program paints itself,
// a click that toggles one item's selection alone, and items inserted or removed in place.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gui/draw.h"
#include "platform/gui/window_id.h"

namespace mdr::gui {

// What the painter of one item is told. The context is an image of the item's size whose
// x runs from the list's left edge and y from the item's top; it starts filled with
// back_colour.
struct owner_item {
    int index = 0;
    std::string text;
    bool selected = false;
    int width = 0;
    int height = 0;
    colour text_colour = black;
    colour back_colour = white;
};
using owner_item_painter = std::function<void(draw_context& dc, const owner_item& item)>;

// The item painted by paint on its background colour; whatever paint throws stays here, as
// the toolkit calls the owner-drawn controls.
draw_context paint_owner_item(const owner_item_painter& paint, const owner_item& item);

// Makes list box id of the dialog owner drawn with items item_height pixels high. A click
// (or Space) toggles the selection of the item under it alone and makes it the caret; the
// dialog hears selection_changed. Nothing for a dialog without that list box.
void make_owner_drawn_list(window_id dlg, int id, int item_height, owner_item_painter paint);

// Inserts text before item index (at the end for an index past it); no notify is sent.
void insert_list_item(window_id dlg, int id, int index, std::string_view text);
// Removes item index; nothing for an index out of range. No notify is sent.
void delete_list_item(window_id dlg, int id, int index);

// The item that has the caret (the one clicked last); none in an empty list or before any.
std::optional<int> list_caret(window_id dlg, int id);

// Scrolls so that item index is the first shown.
void scroll_list_to(window_id dlg, int id, int index);
// Paints the list's items again.
void redraw_list(window_id dlg, int id);

// Clicks item index as the user would: its selection toggles, it gets the caret and the
// dialog hears selection_changed.
void click_list_item(window_id dlg, int id, int index);

// Item index painted as the list would paint it, width pixels wide: what a test looks at.
// An empty 1 x 1 image for an item or list that does not exist.
draw_context paint_list_item(window_id dlg, int id, int index, int width);

}  // namespace mdr::gui
