// Placeholder until the popup menus are built.
#include "editing/popup_dispatch.h"

namespace mdr {

void register_popup_commands() {}

}  // namespace mdr
