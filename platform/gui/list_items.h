// Emptying the items of a dialog's list box or combo box at once, as a list whose items follow
// another choice (the Curve options of a line form) needs.
#pragma once

#include "platform/gui/window_id.h"

namespace mdr::gui {

// Removes every item of list box or combo box id; its selection goes with them and no notify
// is sent. An editable combo box keeps its typed text. Nothing for a control of another kind.
void clear_list_items(window_id dlg, int id);

}  // namespace mdr::gui
