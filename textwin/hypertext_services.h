// Services of the hypertext windows: closing (the text back into its Object as "Change
// Text", or a file saved after a question), the caret status, the Edit menu while a window
// has the focus, Send to, Print, Activate ID and the window's native messages.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/events.h"
#include "platform/gui/window_id.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

// A row each time the Replace dialog was opened in a window: at close it counts as a change.
struct replaced_text_row {
    window_id win = no_window;
};
extern ordered_table<replaced_text_row> has_replaced_some_text_;

// "Row=%  Col=%  Pos=%" of win's caret in the status window.
void show_caret_position(window_id win);
// An Object's window marks the document modified; a file window nothing.
void note_text_change(window_id win);
bool has_selection(window_id win);
bool clipboard_has_text();
// The Edit menu for win: "Undo Text", Undo, Redo, Paste, Delete, Cut and Copy enabled by state.
void refresh_text_edit_menu(window_id win);
// Each line followed by "\n" at position, in list order.
void insert_lines_at(window_id win, int position, const std::vector<std::string>& lines);
// Recomputes the document when text is or starts with a number, or starts with "=".
void recompute_if_number(const std::string& text);

// The close request of win: true keeps the window open (the event is handled), false lets
// it close. Removes every focused_wind_ row first.
bool close_hypertext_window(window_id win);
// The window is being destroyed: its rows go, the spell dictionaries are dropped, the
// toolbar refreshed.
void hypertext_window_destroyed(window_id win);
// The native messages the window handles itself (end of move or size, Ctrl with the wheel,
// maximised): true when handled.
bool hypertext_native_message(window_id win, const gui::event& e);

// Writes win's whole text as path, atomically; false after reporting "Saving %s".
bool write_window_text(window_id win, const std::string& path);

// The jump from a text to the Object with that ID, else to the first Object whose text holds
// it; "... does not match any Object ID or contents" and the field's dialog when none does.
void activate_id(window_id win, const std::string& text);

void send_text_to_desktop(window_id win);
void send_text_to_server(window_id win);
void search_text_on_web(window_id win);
void print_window_text(window_id win);

}  // namespace mdr
