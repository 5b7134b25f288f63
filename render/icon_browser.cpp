// The Icon Browser (being built).
#include "render/icon_browser.h"

namespace mdr {

bool browse_icon(window_id) { return false; }

void register_icon_browser() {}

}  // namespace mdr
