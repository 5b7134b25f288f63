// The Sequencer panel: a captionless dialog docked in the frame's left strip that lists the
// computed sequence one line per Object, with the method chooser, the "Seq#" and "Curr Lev"
// boxes, the count, and the buttons that widen it, close it and edit manual sequences.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gui/events.h"
#include "platform/gui/window_id.h"

namespace mdr {

// Control ids of the panel.
namespace seq_ctl {
constexpr int close = 2;  // "x", the dialog's cancel id
constexpr int list = 10011;
constexpr int widen = 10012;
constexpr int method = 10013;
constexpr int count = 10014;
constexpr int seqno = 10015;
constexpr int curr_lev = 10016;
constexpr int settings = 10017;
constexpr int up = 10018;
constexpr int dn = 10019;
constexpr int left = 10020;
constexpr int right = 10021;
constexpr int help = 10022;
}  // namespace seq_ctl

// Width and height of a line of the list, in pixels.
constexpr int sequencer_line_height = 15;
// The width "Window" #5 starts at and the one ">>" gives.
constexpr int sequencer_narrow_width = 130;
constexpr int sequencer_wide_width = 190;

// method_: the chooser's rows, by Index.
struct method_row {
    int index;
    int code;
    const char* caption;
};
extern const method_row method_[11];
// The chooser index of a method code; none for a code no row has.
std::optional<int> method_index(int code);

bool is_manual_method(int method);

// The panel window while it is open.
std::optional<window_id> sequencer_panel_window();

// Creates the panel under parent; none (and no panel) when parameter 217 names no method.
std::optional<window_id> open_sequencer_panel(window_id parent);
// Opens the panel when item 11219 is checked and it is closed, then fits it to the frame.
void place_sequencer_panel();
// Brings the chooser and the list up to date; nothing while the panel is closed.
void refresh_sequencer_panel();
// The width while the panel is open, else 0.
int get_sequencer_panel_width();
// Destroys the panel and lays the view out again; false when it was closed.
bool close_sequencer_panel();

// Saving empties the computed sequence while the panel still shows its lines: a command
// on a line computes it again first, so that the lines and the sequence agree.
void ensure_sequence_for_lines();

// The list's lines, the selected line (0-based) and a selection made by the program.
std::vector<std::string> sequencer_lines();
std::optional<int> get_sequencer_selection();
void select_sequencer_line(int index);

// The drawn text of line index (0-based) of text: the number, a blank and the text when
// "Seq#" is on and the method numbers its lines plainly; the number right-aligned in two
// characters, wider from 100 on.
std::string sequencer_line_text(int index, const std::string& text, int method, int seqno_on);

void enable_sequencer_controls(window_id panel, int method);
bool overview_is_docked();
void close_docked_overview();

gui::result dlg_seq_eh(window_id panel, const gui::event& e);

// Registers the panel as the owner of its placement, width and refresh.
void register_sequencer_panel();

}  // namespace mdr
