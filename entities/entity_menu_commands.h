// The Link, Shape and Point menus: each answers whether it took the menu tag, so that the
// frame tries its next rule for a tag that is not theirs.
#pragma once

namespace mdr {

bool run_link_menu_command(int tag);
bool run_shape_menu_command(int tag);
// Adds the two menus' command rules to the frame's table.
void register_entity_menu_commands();

}  // namespace mdr
