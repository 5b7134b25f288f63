// The display check marks and the palette brought to an opened, cleared or undone document.
#pragma once

namespace mdr {

// The View menu's check marks from the document's parameters; then Invert Colors runs its
// Palette command when the document's switch (any value but 0 is on) and the check mark
// disagree, so that the palette is inverted once or back with it.
void sync_display_checks();

// Gives the file services' hook its owner.
void register_display_checks();

}  // namespace mdr
