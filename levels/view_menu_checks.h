// The display check marks a document brings: after opening or clearing it, the View, Edit,
// Link, Object and Palette check marks follow its parameters.
#pragma once

#include <cstdint>

namespace mdr {

// Show X,Y Coord, Invert Colors, Hide Links, Lock and Hide Shadows from the document, in
// that order; Invert Colors runs its own command, so that the palette follows.
void sync_view_menu_checks();

// One check mark from one parameter: any value other than 0 counts as on; sense 0 checks
// the item while the parameter is off. Invert Colors runs its own command instead, so that
// the palette follows.
void sync_menu_check(std::int32_t code, int menu_id, int sense);

// Gives the file services' hook its owner.
void register_view_menu_checks();

}  // namespace mdr
