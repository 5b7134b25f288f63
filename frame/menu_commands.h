// The command rules of the Edit, View, Zoom, Align, Object, Palette, Rovo, Option and Tools
// menus that the frame's own registration does not already give.
#pragma once

namespace mdr {

void register_menu_commands();

}  // namespace mdr
