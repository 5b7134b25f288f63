// Showing a new scroll position: the picture already on screen is moved when the change is a
// whole-pixel translation of everything drawn, and only the uncovered strip is painted.
#pragma once

#include <optional>

#include "chrome/view_state.h"
#include "platform/gui/draw.h"

namespace mdr {

// Off while a moved picture can differ from a full repaint: the toolkit clips a line that leaves
// the window before stepping along it, so a line cut by an edge at one position and drawn whole
// at the other puts a pixel or two aside. Every scroll step repaints the whole view instead.
inline constexpr bool move_picture_on_scroll = false;

// The move in device pixels that takes the view's picture at state `before` to state
// `after` for a client area of width x height; none when the two pictures differ by more
// than a whole-pixel translation (another zoom or level, lower levels that move at their
// own rate, shadows or frames fixed to the window, level patterns).
std::optional<gui::point> view_picture_shift(const view_pos_row& before, const view_pos_row& after, int width,
                                             int height);

// Shows the current scroll position after the view showed `before`: moves the picture when
// move_picture_on_scroll is on and view_picture_shift allows it, else repaints the whole view. The Toolbox and the Overview
// follow as after any repaint.
void show_view_scrolled(const view_pos_row& before);

}  // namespace mdr
