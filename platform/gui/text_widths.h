// The widths of the texts the drawing contexts measured, kept per font between paints.
#pragma once

namespace mdr::gui {

// Forgets the text widths kept for the fonts in which no text was measured since the call
// before the last one. A view calls it when its zoom changes, so the fonts of the zoom it
// left and of the one before that keep their widths (a step and its way back) while those of
// earlier zooms go.
void forget_unused_text_widths();

}  // namespace mdr::gui
