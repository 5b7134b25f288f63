// The Overview window: the diagram in miniature with a dotted frame round what the view
// shows, floating over the frame or docked at the top of its left column; dragging in it
// scrolls the view, and its popup switches the form or closes it.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gui/draw.h"
#include "platform/gui/events.h"
#include "platform/gui/windows.h"
#include "platform/tables/ordered_table.h"
#include "shell/util/rect.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Tables

// The running left-button drag: where it began (Overview pixels) and where the moving
// crosshair was last drawn; at most one row.
struct overview_drag_row {
    int press_x = 0, press_y = 0;
    int x = 0, y = 0;
    bool crossed = false;  // a crosshair is on the window and wants erasing at the end
};
extern ordered_table<overview_drag_row> oview_drag_;

// The client rectangle, in the frame's client pixels, where the floating Overview opens;
// one row once a floating Overview closed where it is remembered, none before (it then
// opens in the view's bottom right corner).
struct overview_pos_row {
    rect client;
};
extern ordered_table<overview_pos_row> oview_prev_pos_;

// ---------------------------------------------------------------- [SECTION] Window

// Opens the Overview in the form "Window" #7 gives (0 floating, 1 docked); nothing when one
// is open. A zoom of 50 % or less becomes 100 %.
void open_overview_window(window_id frame);
// The frame's command 11115: flips its check mark and opens or closes the Overview.
void overview_menu_command();
// The popup items 10873 Change to Floating, 10874 Change to Docked, 10875 Close Overview;
// false for any other tag.
bool do_overview_popup_command(int tag);
// With setting on, sends 11115 when the Overview's state does not suit zoom: opened for
// 50 or less, closed above.
void auto_open_overview(int setting, std::int32_t zoom);

gui::result win_oview_eh(window_id w, const gui::event& e);

// ---------------------------------------------------------------- [SECTION] Picture

// Draws the frame of the view's visible area on dc when dc draws on the Overview.
void draw_overview_view_rect(gui::draw_context& dc);
// The Overview's repaint: the kept miniature, moved with the scroll, or a fresh one when
// what it shows has changed; then the frame.
void paint_overview(window_id w);
// Forgets the kept miniature.
void drop_overview_picture();

// ---------------------------------------------------------------- [SECTION] Drag

// The scroll position after a drag of (dx, dy) Overview pixels at zoom on a screen
// screen_width pixels wide (both axes use the width); the drag moves the diagram with the
// hand.
struct scroll_xy {
    std::int32_t x = 0, y = 0;
    friend bool operator==(const scroll_xy&, const scroll_xy&) = default;
};
scroll_xy overview_drag_target(int dx, int dy, std::int32_t scroll_x, std::int32_t scroll_y, std::int32_t zoom,
                               int screen_width);

// The drag's mouse events and the loss of the focus; empty when the event is not theirs.
gui::result overview_mouse(window_id w, const gui::event& e);
// Ends a running drag without scrolling: capture released, crosshairs erased.
void cancel_overview_drag(window_id w);

// Registers the Overview's opening after a document open with the file services' hooks.
void register_overview();

}  // namespace mdr
