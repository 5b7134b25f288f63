// Placeholder until the Link, Shape and Point menus are built.
#include "entities/entity_menu_commands.h"

namespace mdr {

bool run_link_menu_command(int) { return false; }
bool run_shape_menu_command(int) { return false; }
void register_entity_menu_commands() {}

}  // namespace mdr
