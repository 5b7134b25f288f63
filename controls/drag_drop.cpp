// Placeholder until drag and drop between windows is built: nothing is carried.
#include "controls/drag_drop.h"

namespace mdr {

void dd_register(window_id, dd_callback) {}

bool dd_drag(window_id, gui::screen_point, std::int32_t, const std::string&) { return false; }

void dd_drop(window_id, gui::screen_point, std::int32_t, const std::string&) {}

}  // namespace mdr
