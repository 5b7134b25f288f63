// The Background dialog (being built).
#include "render/background_dialog.h"

namespace mdr {

void open_background_dialog(window_id) {}

void register_background_dialog() {}

}  // namespace mdr
