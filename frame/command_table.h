// The program's menu commands as one table, gathered from the owners' tables of rows
// (shell/commands/command_row.h). A new command is one row and its handler.
#pragma once

#include <span>

#include "shell/commands/command_row.h"

namespace mdr {

// The tables of the frame's files; each tag has its row in one of them.
std::span<const command_row> file_command_rows();
std::span<const command_row> menu_command_rows();

// Every row, gathered from the owners' tables.
std::span<const command_row* const> command_table();

// Adds every row's rules to the frame's command rules, in order. Called once at start-up.
void install_command_table();

}  // namespace mdr
