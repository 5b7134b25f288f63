// Printing's state, answering plainly until printing is built.
#include "render/printing.h"

namespace mdr {

bool print_dialog_open() { return false; }

}  // namespace mdr
