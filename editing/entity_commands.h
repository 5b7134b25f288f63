// The Link and Shape menu commands that edit the marked entities: Connect, the link
// defaults put back, Hide Links (which unmarks them) and Group or Ungroup Shapes.
#pragma once

#include <span>

#include "shell/commands/command_row.h"

namespace mdr {

// Their rows of the command table.
std::span<const command_row> editing_command_rows();

}  // namespace mdr
