// Placeholder until the menu commands are built.
#include "frame/menu_commands.h"

namespace mdr {

void register_menu_commands() {}

}  // namespace mdr
