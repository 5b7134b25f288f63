// Services of the hypertext windows: closing (the text back into its Object as "Change
// Text", or a file saved after a question), the caret status, the Edit menu while a window
// has the focus, Send to, Print, Activate ID and the window's native messages.
#pragma once

#include <cstddef>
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
// Each line followed by a line end at position, in list order: "\r\n" when the text's first
// line ends so, else "\n".
void insert_lines_at(window_id win, int position, const std::vector<std::string>& lines);
// Marks the formulas changed (a recompute after the event) when text is or starts with a
// number, or starts with "=".
void recompute_if_number(const std::string& text);

// The close request of win: true keeps the window open (the event is handled), false lets
// it close. Removes every focused_wind_ row first.
bool close_hypertext_window(window_id win);
// The answer to "Save textfile ... ?" for a window without an Object: true keeps it open
// (Cancel, or a write that failed and was reported), false lets it close. Yes in the Source
// Editor writes the document's file and reads the document back from it; unsaved diagram
// changes are first offered a Save As under another name (Cancel keeps everything).
bool save_text_file_on_close(int answer, window_id win, const std::string& title);
// The window is being destroyed: its rows go, the spell dictionaries are dropped, the
// toolbar refreshed.
void hypertext_window_destroyed(window_id win);
// The native messages the window handles itself (end of move or size, Ctrl with the wheel,
// maximised): true when handled.
bool hypertext_native_message(window_id win, const gui::event& e);
// The user events the window handles here: 4 refreshes the Edit menu for win, (3, 4) and
// (3, 5) the help of the editor's Find and Replace dialogs. None for any other.
gui::result hypertext_user_event(window_id win, const gui::event& e);

// Writes win's whole text as path, atomically; false after reporting "Saving %s", or
// after telling that path is read-only or the open document's file (then nothing is
// written). The Source Editor writes the open document's file: its text is that file.
bool write_window_text(window_id win, const std::string& path);

// The jump from a text to the Object with that ID, else to the first Object whose text holds
// it; "... does not match any Object ID or contents" and the field's dialog when none does.
void activate_id(window_id win, const std::string& text);
// The editor position (from 1) of the character at plain_offset of plain, the plain text
// of text: the same offset when the two are one text, else past the fields and CR LF ends.
int text_position_of_plain_offset(const std::string& text, const std::string& plain, std::size_t plain_offset);
// The Desktop file name for a window title: its last "/" part, every trailing ".txt"
// removed, then ".txt" added.
std::string desktop_text_file_name(const std::string& title);

void send_text_to_desktop(window_id win);
void send_text_to_server(window_id win);
void search_text_on_web(window_id win);
void print_window_text(window_id win);

}  // namespace mdr
