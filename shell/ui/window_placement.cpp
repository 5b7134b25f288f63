// Keeping child windows inside the frame.
#include "shell/ui/window_placement.h"

#include <algorithm>

#include "platform/gui/windows.h"
#include "shell/hooks.h"

namespace mdr {

namespace {

constexpr int small_overhang = 100;
constexpr int top_margin = 30;

}  // namespace

void keep_window_inside_parent(window_id w) {
    const window_id parent = gui::parent_window(w);
    if (parent == no_window || !gui::is_window(w)) return;
    const gui::screen_rect p = gui::client_rect(parent);
    gui::screen_rect r = gui::outer_rect(w);
    // A large overhang is the user's choice (a window parked half outside); a small one is
    // taken back.
    const int over_x = r.right - p.right;
    if (over_x > 0 && over_x < small_overhang) r = {r.left - over_x, r.top, r.right - over_x, r.bottom};
    const int over_y = r.bottom - p.bottom;
    if (over_y > 0 && over_y < small_overhang) r = {r.left, r.top - over_y, r.right, r.bottom - over_y};
    const int column = std::max(hooks::shell.sequencer_panel_width(), 0);
    int left = std::max(r.left, column);
    int top = std::max(r.top, top_margin);
    // A parent too small for the column and the margin still gets the window's corner in.
    if (left + r.width() > p.right) left = std::max(r.left, 0);
    if (top + r.height() > p.bottom) top = std::max(r.top, 0);
    gui::move_window(w, {left, top, left + r.width(), top + r.height()});
}

}  // namespace mdr
