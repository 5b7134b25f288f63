// The commands of a rich-text window: main-menu commands handed to the focused window, the
// window's popup menu and the keys its editor turns into commands.
#pragma once

#include <cstddef>
#include <string>

#include "platform/gui/draw.h"
#include "platform/gui/window_id.h"

namespace mdr {

// The commands of win_rich_eh for tag, from the main menu, the popup and the keys: 0 carried
// out, 1 not (not taken, refused by a test or cancelled).
int rich_menu_command(window_id win, int tag);

// Replaces the selection of the focused rich-text window with text ("No Textwindow selected"
// when none is); refused, before any change, in a read-only window or a locked document.
// True when the text went in.
bool insert_text_in_rich_window(const std::string& text);

// Applies font to the selection (or to what is typed next): size, face, bold, italic,
// underline and strike-out; the colour stays, raised text and protection are cleared.
void apply_font_to_selection(window_id control, const gui::font_spec& font);

// The font the Font dialog starts with: the selection's face, size (rounded to whole points),
// bold and italic; underline and strike-out always start cleared.
gui::font_spec rich_selection_font(window_id control);

// Shows popup menu 10930 at the client point of the editor; the chosen item reaches win as a
// menu command.
void show_rich_popup_menu(window_id win, int x, int y);

// The Desktop file name for a window title: its last "/" part (so always a bare name), every
// trailing ".rtf" removed, then ".rtf" added.
std::string rich_desktop_file_name(const std::string& title);

// Sort's result for a selected text: its lines (split at "\n", a trailing "\r" removed) in
// list-box order, joined by "\r\n" with none after the last.
std::string sort_rich_lines(const std::string& text);

}  // namespace mdr
