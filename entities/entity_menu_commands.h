// The Link, Shape and Point menus: each answers whether it took the menu tag, so that the
// frame tries its next rule for a tag that is not theirs.
#pragma once

#include <span>

#include "shell/commands/command_row.h"

namespace mdr {

bool run_link_menu_command(int tag);
bool run_shape_menu_command(int tag);
// The rows of the Object Defaults, Link, Shape and Point menu commands in the command table.
std::span<const command_row> entity_command_rows();

}  // namespace mdr
