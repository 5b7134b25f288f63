// Printing, as the view's painter asks about it. Printing is not built yet; the routine
// gives the plain answer until it is.
#pragma once

namespace mdr {

// True while the Print dialog is open, when the painter draws no shadows. Never yet.
bool print_dialog_open();

}  // namespace mdr
