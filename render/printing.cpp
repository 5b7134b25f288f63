// Whether the Print dialog is open, as the drawing and the mouse ask it.
#include "render/printing.h"

#include "shell/state/state_tables.h"

namespace mdr {

bool print_dialog_open() { return open_modeless_dialog(print_dialog).has_value(); }

}  // namespace mdr
