// The one way in for the commands the user gives outside the main menu (a toolbar button, a
// status item, a key of the view, a Toolbox tool, an action or card that names a command, a
// text window's item for a main-menu command, Repeat): the command runs as its menu pick does.
#pragma once

namespace mdr {

// Runs the command now, inside the caller, as a pick of it in the main menu: the frame's
// steps before every command, then its rules. Nothing while there is no frame.
void give_command(int tag);

// As give_command, after the current event.
void give_command_later(int tag);

}  // namespace mdr
