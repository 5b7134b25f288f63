// Editing the Sequencer's list: reordering and indenting a manual sequence, Move to First
// for the Smart Sequence, Copy and Close, from the list's popup menu and the panel's buttons.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mdr {

// The manual string of a manual method (3..6), "" for any other.
std::string manual_sequence_text(int method);

// The captions shown grayed in the popup for the method.
std::vector<std::string> sequencer_popup_disabled_items(int method);

// The blank-separated tokens of text, last first; empty tokens (doubled blanks) dropped.
std::vector<std::string> reversed_tokens(const std::string& text);

// Normalises the indents (no line deeper than one step below the line before it, the
// first at 0) and writes the string of the document's method. False, and nothing
// written, when a token is not a key (a decimal number up to Ref 65535, indent 9).
bool store_manual_sequence(std::vector<std::string> items);

// Recomputes the sequence, then selects line index of an open panel (no action runs).
void select_sequencer_item(int index);

// "1 first\r\n2 second": each line numbered from 1, no line break after the last.
std::string format_numbered_copy(const std::vector<std::string>& items);

// Runs popup item command (menu_tag::seq_move_up .. seq_close) on line n (1-based) of key
// ref x 10 + indent, with the manual string split last first as it was when the popup
// opened. False for another command or when it has nothing to do and says so. A locked
// document refuses the editing commands (all but Copy and Close): told, nothing changes, true.
bool do_sequencer_popup_command(int command, std::int64_t key, int n, const std::vector<std::string>& items_reversed);

// The key of line n: its Ref x 10 + its indent; none past the sequence.
std::optional<std::int64_t> sequencer_line_key(int n);

// A panel button (Up, Dn, <, >): the command on the selected line (line 1 when none).
void run_sequencer_button(int command);

// The right-button press on the list: the popup for the selected line, at the mouse.
// False when no line is selected.
bool show_sequencer_popup();

}  // namespace mdr
