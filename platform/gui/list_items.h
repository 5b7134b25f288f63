// Filling and emptying a dialog's list box or combo box at once: many items in one update of
// the control (lists that hold one line per Object), and no items at all (a list whose items
// follow another choice, as the Curve options follow a line form).
#pragma once

#include <string>
#include <vector>

#include "platform/gui/window_id.h"

namespace mdr::gui {

// Appends texts in their order, as add_list_item does one by one (a sorted control still
// sorts them; a drop-down list keeps no selection). A long drop-down list sizes itself to
// a few dozen characters rather than measuring every item.
void add_list_items(window_id dlg, int id, const std::vector<std::string>& texts);

// Removes every item of list box or combo box id; its selection goes with them and no notify
// is sent. An editable combo box keeps its typed text. Nothing for a control of another kind.
void clear_list_items(window_id dlg, int id);

}  // namespace mdr::gui
