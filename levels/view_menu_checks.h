// The display check marks a document brings: after opening or clearing it, the View, Edit,
// Link and Object check marks follow its parameters. Invert Colors, which moves the palette,
// follows in editing/display_checks.
#pragma once

#include <cstdint>

namespace mdr {

// Show X,Y Coord, Hide Links, Lock and Hide Shadows from the document, in that order.
void sync_view_menu_checks();

// One check mark from one parameter: any value other than 0 counts as on; sense 0 checks
// the item while the parameter is off.
void sync_menu_check(std::int32_t code, int menu_id, int sense);

}  // namespace mdr
