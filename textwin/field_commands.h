// Hyperfields in a hypertext window: the commands that make, edit and delete them (with the
// Edit Hyperlink dialog), following a field, cloze questions and the spell marks of typing.
#pragma once

#include <string>
#include <utility>

#include "platform/gui/window_id.h"
#include "platform/gui/windows.h"

namespace mdr {

// The field commands as tw_eh runs them; each answers as tw_eh does: 0 handled, 1 passed
// on to the frame. "First select some text" (titled "Creating Hypertext") where a
// selection is needed; the lock check is tw_eh's.
int create_hyperlink(window_id win);           // Create Hyperlink, Alt+H
int create_and_edit_hyperlink(window_id win);  // Create+Edit Hyperlink, Ctrl+H
int edit_hyperlink_command(window_id win);     // Edit Hyperlink..., Alt+E
int delete_hyperlink(window_id win);           // Delete Hyperlink, Ctrl+Delete
int delete_all_hyperlinks(window_id win);      // DeleteAll Hyperlink, Alt+Delete
int make_cloze_command(window_id win);         // Make Cloze, Alt+Z

// The Edit Hyperlink dialog for the field at the caret: true after OK rewrote the field.
bool edit_hyperlink(window_id win);

// The position of the last visible character of the field whose visible text holds the gap
// at position, 0 outside fields.
int field_marker_at(window_id win, int position);
std::string hidden_part_at_caret(window_id win);
// The field's visible text and the position of its chr(11).
std::pair<std::string, int> visible_part_at_caret(window_id win);

// Runs the field at the caret: its action, its choices, a cloze answer or a spell mark.
void follow_field_at_caret(window_id win);
void follow_field(int code, const std::string& extension, window_id win);
// A right click on a field with nothing selected puts the caret there first.
void move_caret_into_field(gui::screen_point p, window_id win);
// The typed Blank or Enter just ended a word: marks it when it is misspelt.
void mark_typed_word(window_id win);
// Every field of win's text becomes its visible text.
void remove_all_window_fields(window_id win);

// The selection becomes a cloze field: the filler of "Text" #4 shown, the selected text its
// answer. A selection the field cannot hold (a line break, part of a field) changes nothing.
void make_cloze(window_id win);
// The filler a new cloze field shows, by "Text" #4.
std::string cloze_filler();
// "Answer is correct!" titled with correct, or "Answer is wrong!" titled with chosen.
void check_cloze_answer(const std::string& chosen, const std::string& correct);
// Marks the selection as a spelling error unless word is spelt right: 1 when it did.
int mark_spelling_error(window_id win, const std::string& word);

}  // namespace mdr
