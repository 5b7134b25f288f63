// Pictures beside the items of a dialog's list box, where a list shows a sample of what
// each item stands for (a point style, a colour) as well as its text.
#pragma once

#include "platform/gui/draw.h"
#include "platform/gui/window_id.h"

namespace mdr::gui {

// Shows the pixels of picture (an image context) before the text of item index of list
// box id; nothing for a control that is not a list box or an index it lacks.
void set_list_item_picture(window_id dlg, int id, int index, const draw_context& picture);

// Whether the item shows a picture.
bool list_item_has_picture(window_id dlg, int id, int index);

}  // namespace mdr::gui
