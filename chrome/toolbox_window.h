// The Toolbox window ("Shapebar"): a child of the view showing the 38 button cells, with its
// placement, hit test, drawing, hover frames, moving, and the setting "Toolbox" [X, Y, O].
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gui/events.h"
#include "platform/gui/window_id.h"
#include "platform/tables/ordered_table.h"
#include "shell/state/state_tables.h"
#include "shell/util/rect.h"

namespace mdr {

// Top-left of the client area in the view's client pixels; orientation 1 horizontal, 0 vertical.
struct toolbox_pos_row {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t orientation = 1;
};

struct toolbox_drag_row {
    std::int32_t start_x = 0, start_y = 0;  // Toolbox client pixels at the press
    rect frame_rect;                        // the client area in the frame's client pixels at the press
    std::int32_t cur_x = 0, cur_y = 0;
};

extern ordered_table<toolbox_pos_row> prev_pos_;
extern ordered_table<toolbox_drag_row> toolbox_drag_;
extern flag_table toolbox_lbuttondown_;

// Client sizes: 19 × 2 cells across (horizontal) or 2 × 19 (vertical).
constexpr int toolbox_cell_w = 25;
constexpr int toolbox_cell_h = 22;

struct toolbox_hit {
    std::int32_t pos = 0;
    rect cell;  // Toolbox client pixels, one pixel wider and taller than the cell
    int corner = 0;
};

void create_toolbox_window(window_id parent);
// Reads the setting the first time: a list of three elements with orientation 0 or 1; any
// other list reads as [0, 0, 1], and the position is kept inside the view.
void restore_toolbox_position();
void save_toolbox_position(std::int32_t x, std::int32_t y, std::int32_t orientation);
void place_toolbox_window(window_id w);
std::int32_t avoid_overview_window(std::int32_t x, std::int32_t y);
toolbox_hit toolbox_hit_test(int x, int y);
bool on_toolbox_border(window_id w, int x, int y);
bool on_grabber_or_border(window_id w, int x, int y);
void draw_toolbox_button(window_id w, std::int32_t pos, std::int32_t orientation);
// The client size for an orientation.
int toolbox_width(std::int32_t orientation);
int toolbox_height(std::int32_t orientation);

// The Toolbox command: opens or closes the Toolbox, following its menu check.
void toolbox_command();
// Destroys the Toolbox window, if open.
void close_toolbox_window();

gui::result win_shapebar_eh(window_id w, const gui::event& e);

}  // namespace mdr
