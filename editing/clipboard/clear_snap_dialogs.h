// The View menu's Clear and Snap dialogs: emptying the document or the current level (the
// lower levels may move up into its place), and the snap spacings of Objects, Links, Shapes
// and points with a preview of each as a grid of dots.
#pragma once

#include "platform/gui/window_id.h"

namespace mdr {

constexpr int clear_dialog_id = 10287;
constexpr int snap_dialog_id = 10252;

void open_clear_dialog(window_id parent);
void open_snap_dialog(window_id parent);

// The snap preview: dots of the line colour every spacing units over the middle of the
// view; a spacing of 5 or less is refused with a message.
void draw_snap_preview(int spacing);

}  // namespace mdr
