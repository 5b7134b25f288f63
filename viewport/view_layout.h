// The places of the view and the panels of the frame's left column: the view between the
// toolbar, the status bar and the side panel, the column's width, and the Overview's place
// in its floating or docked form.
#pragma once

#include "platform/gui/windows.h"

namespace mdr {

// The width of the side panel: "Window" #5 while the Sequencer is shown, else 0.
int sequencer_pane_width();

// "Window" #5 held between 30 and the frame's client width less 30 (the setting stays as
// stored). 30 without a frame.
int sequencer_column_width();

// Places the view in the frame's client area (W x H): left at the side panel + 1, top
// below the toolbar (28 pixels when shown) + 1, right W + 1, bottom above the status bar
// (17 pixels when shown) - 1; then the docked text window follows the side panel. Nothing
// without a frame or a view.
void layout_view_window();

// Puts the Overview where its form says; nothing without one.
void place_overview_window();

// The docked Overview's outer rectangle beside a view whose outer rectangle is view, with
// a column height of h ("Window" #6).
gui::screen_rect docked_overview_rect(const gui::screen_rect& view, int h);

}  // namespace mdr
