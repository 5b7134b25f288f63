// The Print dialog as the view's painter, the mouse and the menus ask about it: while it is
// open the view previews the printed page.
#pragma once

namespace mdr {

// True while the Print dialog is open (the painter then draws no shadows).
bool print_dialog_open();

}  // namespace mdr
