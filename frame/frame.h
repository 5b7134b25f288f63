// The frame window: the program's start, the frame's birth with its children, and its
// handler, which runs every command of the program (menu tags) and the frame's own
// mouse, key, size, timer, menu-opening, native, close and destroy events.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/gui/events.h"
#include "platform/gui/window_id.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Start

// The program's entry after the toolkit has started: creates the frame and runs the
// event loop until the frame is destroyed. command_line is what followed the program's
// name, leading blanks skipped.
int program_goal(const std::string& command_line);

// The start of program_goal without the event loop: turns the file-size signal into
// failed writes, registers the subsystems and creates the frame, which opens the start-up
// document. The frame, or no_window when it did not
// come up.
window_id start_program(const std::string& command_line);

// State 10 (normal) or 14 (maximized) for a stored outer rectangle on a screen of
// screen_w x screen_h pixels.
constexpr int frame_state_normal = 10;
constexpr int frame_state_maximized = 14;
int initial_frame_state(int left, int top, int right, int bottom, int screen_w, int screen_h);

struct frame_placement {
    int left, top, right, bottom;
    friend bool operator==(const frame_placement&, const frame_placement&) = default;
};
// Where a normal frame goes: the stored rectangle kept on a screen_w x screen_h screen,
// at least 250 x 200.
frame_placement frame_rect_from_settings(int w1, int w2, int w3, int w4, int screen_w, int screen_h);
void place_frame_window(window_id frame);

// ---------------------------------------------------------------- [SECTION] Handler

gui::result task_win_eh(window_id frame, const gui::event& e);

// The command line the frame was started with.
extern std::string frame_command_line;

// A command of the frame: tried for its tag, in the order added, until one completes.
// key_state carries the modifiers of the moment the command was given.
using command_rule = std::function<bool(int key_state)>;
void add_command_rule(int tag, command_rule rule);
void clear_command_rules();

// Runs a command as a pick of the user's does: the steps every command takes, then its
// rules. Nothing while there is no frame.
void run_frame_command(int tag, int key_state);

// ---------------------------------------------------------------- [SECTION] Margins

// The margin drag in progress: mode 1 the docking area's right edge (position = x),
// mode 2 the docked Overview's lower edge (position = y); at most one row.
struct drag_margin_row {
    int mode = 0;
    int position = 0;
};
extern ordered_table<drag_margin_row> drag_margin_;

// A row per menu loop running: 0 the menu bar, 1 a popup.
struct menu_open_row {
    int value = 0;
};
extern ordered_table<menu_open_row> menu_open_;

// 1 or 2 when (x, y) lies on a margin.
std::optional<int> margin_hit_test(int x, int y);
void apply_margin_drag(int mode, int value);

void set_view_pick_cursor(int cursor);
void resequence_if_no_seq(int tag);

// The tags a running slideshow lets through.
bool slideshow_allows(int tag);

}  // namespace mdr
