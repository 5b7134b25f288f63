// The mouse-over mark of the view: the thin inverted frame over the Object, Link, label or
// Shape under the mouse (one mouseoveron_ row of the view), its rectangle per hover code, and
// when it is drawn and erased. Drawn and erased by inversion, never by a repaint.
#pragma once

#include <cstdint>
#include <optional>

#include "shell/state/state_tables.h"
#include "shell/util/rect.h"

namespace mdr {

// The Tag of the view's mouseoveron_ row.
constexpr int view_mouse_over_tag = 998;

// Follows the mouse with the mark: code, ref and aux as classify_point gave them.
void update_mouse_over(int code, int ref, int aux);
// Removes the view's row and erases its mark; nothing without one.
void clear_mouse_over();
// clear_mouse_over, then the frame window's row and its inverted frame too.
void reset_mouse_over_state();
// Around a paint of the view: the mark comes off first, since a paint over part of it would
// leave the rest for the next inversion to turn into a stray frame, and goes back after,
// framing what its entity covers in the new picture (nothing when the entity is gone).
// take_mouse_over_off answers the view's row it removed; none when no mark was shown.
std::optional<mouse_over_row> take_mouse_over_off();
void put_mouse_over_back(const mouse_over_row& row);
// What the mark frames for a hover code (document units; for a Link its two ends); none for
// codes without a mark and for entities gone or not painted.
std::optional<rect> mouse_over_rect(int hover, int ref, int aux);
// False for a Link or Shape (11, 13) while a drag runs.
bool hover_allowed_during_drag(int code);

// Registers reset_mouse_over_state for the document's opening.
void register_mouse_over();

}  // namespace mdr
