// Filling a dialog's list box or drop-down list with many items at once: one update of the
// control instead of one per item, for lists that hold one line per Object.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/window_id.h"

namespace mdr::gui {

// Appends texts in their order, as add_list_item does one by one (a sorted control still
// sorts them; a drop-down list keeps no selection). A long drop-down list sizes itself to
// a few dozen characters rather than measuring every item.
void add_list_items(window_id dlg, int id, const std::vector<std::string>& texts);

}  // namespace mdr::gui
