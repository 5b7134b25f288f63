// Owner-drawn combo boxes of template dialogs: fixed-height items the program paints itself,
// in the drop-down list and, for the selected item, in the closed box.
#pragma once

#include "platform/gui/draw.h"
#include "platform/gui/owner_list.h"
#include "platform/gui/window_id.h"

namespace mdr::gui {

// Makes combo box id of the dialog owner drawn with items item_height pixels high, painted
// by paint (owner_list.h tells what it is given). The items, selection and notifies stay
// those of dialogs.h. Nothing for a dialog without that combo box.
void make_owner_drawn_combo(window_id dlg, int id, int item_height, owner_item_painter paint);

// Item index painted as the drop-down list would paint it, width pixels wide; an empty
// 1 x 1 image for an item or combo box that does not exist.
draw_context paint_combo_item(window_id dlg, int id, int index, int width);

// The closed combo box as it shows, its frame and button included: what a test looks at.
draw_context paint_combo_box(window_id dlg, int id);

}  // namespace mdr::gui
