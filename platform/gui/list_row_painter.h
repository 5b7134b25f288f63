// Lines of a list control painted by the program: one column, no header, fixed-height rows
// handed to the owner's painter, which draws any selection mark itself.
#pragma once

#include "platform/gui/owner_list.h"
#include "platform/gui/window_id.h"

namespace mdr::gui {

// Makes list control `list` (list_control.h, report mode) show its rows as lines of
// row_height pixels painted by paint; item.selected is the row's selected bit. The toolkit
// paints only the rows in view, so the cost follows the window, not the row count.
void set_list_row_painter(window_id list, int row_height, owner_item_painter paint);

// Row `row` painted as the list would, width pixels wide: what a test looks at. A 1 x 1
// image for a row or list that does not exist.
draw_context paint_list_row(window_id list, int row, int width);

}  // namespace mdr::gui
