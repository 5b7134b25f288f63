// The display check marks a document brings: after opening or clearing it, the View, Edit,
// Link, Object and Palette check marks follow its parameters.
#pragma once

namespace mdr {

// Show X,Y Coord, Invert Colors, Hide Links, Lock and Hide Shadows from the document, in
// that order; Invert Colors runs its own command, so that the palette follows.
void sync_view_menu_checks();

// Gives the shell's hook its owner.
void register_view_menu_checks();

}  // namespace mdr
