// The dotted frame of the printed page that the view shows while the Print dialog is open.
#pragma once

#include "viewport/printer.h"

namespace mdr {

// While the Print dialog is open and mode is 1: draws the printed page's dotted frame on
// the view and answers it in document units with the pages across and down; otherwise
// (0, 0, 0, 0, 1, 1), drawing nothing. The view's mapping is left as it was found.
print_frame get_print_preview_frame(int mode);

}  // namespace mdr
