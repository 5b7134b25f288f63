// Invert Colors: the Palette menu's switch, which opening a document or undoing a change
// also follows when the document's own switch differs from the check mark.
#pragma once

namespace mdr {

// Switches the check mark of Invert Colors and the document's parameter with it, inverts the
// palette, and the open Print dialog's Invert Colors box follows; the view and the toolbar
// repaint.
void toggle_inverted_colours();

}  // namespace mdr
