// Showing a new scroll position: the picture already on screen is moved when the change is a
// whole-pixel translation of everything drawn, and only the uncovered strip is painted.
#pragma once

#include <optional>

#include "platform/gui/draw.h"
#include "viewport/view_state.h"

namespace mdr {

// A moved picture equals a full repaint: thin lines are stepped from their whole end points
// whatever part of them the window shows. Off, every scroll step repaints the whole view.
inline constexpr bool move_picture_on_scroll = true;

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
