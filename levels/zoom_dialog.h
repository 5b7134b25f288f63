// The Zoom dialog (the view scale from 1 to 275 percent, followed at once as the user picks,
// and the fit-on-open option), and the rule that brings a new dialog towards the pointer.
#pragma once

#include <optional>
#include <string_view>

#include "platform/gui/windows.h"

namespace mdr {

constexpr int zoom_dialog_id = 10183;

// The dialog's control ids.
namespace zoom_ctl {
constexpr int scale_combo = 10184;
constexpr int fit_box = 10186;
constexpr int zoom_help = 10187;
}  // namespace zoom_ctl

// Opens the modeless dialog over parent; false, doing nothing, while it or the Print dialog
// is open.
bool open_zoom_dialog(window_id parent);

// The number a typed scale reads as (blanks around it allowed); none for anything else,
// numbers too large for an int included.
std::optional<int> zoom_text_number(std::string_view text);

// Where a dialog of rectangle dlg goes for the pointer at p, all in the view's client
// pixels with view its client area: left alone within 250 pixels of its centre, otherwise
// moved halfway towards the pointer and kept 5 pixels from the left and 80 from the top,
// then within the right and bottom edges.
gui::screen_rect near_pointer_rect(const gui::screen_rect& dlg, gui::screen_point p, const gui::screen_rect& view);

// Applies near_pointer_rect to a freshly created dialog; nothing without a view window.
void place_dialog_near_pointer(window_id dlg);

}  // namespace mdr
