// The rich-text window: a rich editor showing an Object's rich Contents or an .rtf file, its
// window handler win_rich_eh, the editor's own event rules rich_subclass_eh, closing with the
// write-back into the Object, and saving of file windows.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/draw.h"
#include "platform/gui/events.h"
#include "platform/gui/window_id.h"

namespace mdr {

// The Kind of a creation: a window to show; a hidden one is never made (the transfer reads an
// Object's rich text without a window).
namespace rich_open {
constexpr int normal = 10;
constexpr int hidden = 11;
}  // namespace rich_open

// Opens the window of Object ref (title = its ID) or of the file (ref 0, title = the path),
// or brings the Object's open window forward. no_window when the Object's window already is
// the focused text window, the Object does not exist, the file cannot be read, or kind is not
// rich_open::normal. flag 1 opens read-only.
window_id open_rich_text_window(std::uint16_t ref, const std::string& file_name, int kind, int flag);

// The window's handler: 0 for a handled event, none when declined. e_menu answers 0 when the
// command was carried out and 1 otherwise.
gui::result win_rich_eh(window_id win, const gui::event& e);
// The editor's own event rules (the editor is the window itself): 0 consumes the event, none
// leaves it to the editor.
gui::result rich_subclass_eh(window_id control, const gui::event& e);

// What win_rich_eh answers for the menu command tag: 0 carried out, 1 not.
int pass_menu_to_rich_window(window_id win, int tag);

// "Line=%  Pos=%" for the selection start.
void show_rich_caret_position(window_id control);
void update_rich_menu_states(window_id control);

// A file window's Save (to its file) and Save As (to a chosen name, which becomes the title
// once the text is written there): 0 when the window took the command, 1 for an Object's
// window, and for Save of one still untitled, whose commands the frame answers.
int save_rich_window(window_id win);
int save_rich_window_as(window_id win);

// Writes a file window's text as RTF to file_name (atomic); false, reported, when refused or
// not written; the modified flag is cleared only on success.
bool save_rich_file(window_id win, const std::string& file_name);

// An Object window's background by parameter 359: 0 white, 1 the Object's own palette colour,
// N from 2 the palette colour whose index parameter 2N - 3 holds.
gui::colour rich_window_background(int object_colour);

// The Object of a rich-text window (0 for a file window or an unknown window).
std::uint16_t rich_window_ref(window_id win);
bool is_rich_file_window(window_id win);
// The window's rich editor (the window itself), for the rich-edit calls.
window_id rich_control(window_id win);

// Answers the hooks the rich-text windows own and binds their menu commands (Richtext Editor).
void register_rich_windows();

}  // namespace mdr
