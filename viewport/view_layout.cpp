// The view's place in the frame and the places of the left column's panels.
#include "viewport/view_layout.h"

#include <algorithm>
#include <optional>

#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/ui/window_placement.h"
#include "viewport/hooks.h"
#include "viewport/setting_positions.h"
#include "viewport/slideshow_state.h"

namespace mdr {

namespace {

constexpr int toolbar_row_height = 28;
constexpr int status_row_height = 17;
constexpr int min_column = 30;

// A floating window let go over the status window goes back up above it: that row's
// level tabs and counts stay in sight and within reach.
void keep_above_status_window(window_id w) {
    const std::optional<window_id> status = only_window(status_inst_);
    if (!status || regi_get_int("Menu", menu_pref::status_bar) != 1) return;
    const gui::screen_rect r = gui::outer_rect(w);
    const int over = r.bottom - gui::outer_rect(*status).top;
    if (over <= 0) return;
    const int top = std::max(r.top - over, 0);
    gui::move_window(w, {r.left, top, r.right, top + r.height()});
}

}  // namespace

int sequencer_pane_width() { return is_menu_checked(menu_tag::sequencer) ? sequencer_column_width() : 0; }

int sequencer_column_width() {
    const int stored = regi_get_int("Window", window_pref::dock_width);
    const std::optional<window_id> frame = only_window(main_inst_);
    const int frame_width = frame ? gui::client_rect(*frame).width() : 0;
    return std::max(min_column, std::min(stored, frame_width - min_column));
}

void layout_view_window() {
    std::optional<window_id> frame = only_window(main_inst_);
    std::optional<window_id> view = only_window(view_inst_);
    if (!frame || !view) return;
    gui::screen_rect c = gui::client_rect(*frame);
    // A slideshow's view covers the bars and panels of the frame.
    if (is_slideshow_running()) {
        gui::move_window(*view, c);
        gui::raise_window(*view);
        return;
    }
    int toolbar = regi_get_int("Menu", menu_pref::toolbar) == 1 ? toolbar_row_height : 0;
    int status = regi_get_int("Menu", menu_pref::status_bar) == 1 ? status_row_height : 0;
    int side = sequencer_pane_width();
    // The right edge is exclusive: the view's last column is the frame's last one.
    gui::screen_rect r{side + 1, toolbar + 1, c.right, c.height() - status - 1};
    // A frame too small for its bars gives an empty view rather than an inverted one.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    gui::move_window(*view, r);
    hooks::view.move_docked_text_window(side);
}

gui::screen_rect docked_overview_rect(const gui::screen_rect& view, int h) {
    return {0, view.top + 3, view.left - 4, view.top + h - 3};
}

void place_overview_window() {
    const std::optional<window_id> w = only_window(oview_inst_);
    if (!w) return;
    // "Window" #7: 0 floating, 1 docked.
    if (regi_get_int("Window", window_pref::overview_docked) != 1) {
        keep_window_inside_parent(*w);
        keep_above_status_window(*w);
        return;
    }
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return;
    gui::move_window(*w, docked_overview_rect(gui::outer_rect(*view), regi_get_int("Window", window_pref::overview_height)));
}

}  // namespace mdr
