// The hypertext window: an editor window showing an Object's Contents or a text file, with
// hyperfields, its event handler tw_eh and the routing of the main menu's commands to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gui/draw.h"
#include "platform/gui/events.h"
#include "platform/gui/window_id.h"
#include "shell/state/state_tables.h"

namespace mdr {

// Opens the window of Object ref (kind 1; file "" shows its Contents, any other text is
// shown read-only in their place) or of the file (kinds 2, 3, 5, 6), or brings the Object's
// open window forward. False when the Object does not exist or the file cannot be read.
bool open_hypertext_window(std::uint16_t ref, const std::string& file, int kind, bool read_only);

// The Source Editor: the current document's file as source text; nothing without one.
void open_source_editor();

// The event handler of every hypertext window: 0 for a handled event, none when declined.
gui::result tw_eh(window_id win, const gui::event& e);

// What tw_eh answers for the menu command tag on win: 0 handled, anything else (or none)
// leaves the command to the frame.
int pass_menu_to_hypertext_window(window_id win, int tag);

// Text at the caret of the focused hypertext window; "No Textwindow selected" when none is.
void insert_text_in_text_window(const std::string& text);

// Set by Enter on the last line of a window that shows all its lines; the key's release takes
// it out and moves the caret to the end of the text.
extern flag_table jump_lines_;

// The popup items that run the main menu's command of the same name.
struct pass_popup_row {
    int popup_tag;
    int menu_tag;
};
inline constexpr std::size_t pass_popup_count = 6;
extern const pass_popup_row pass_popupmenu_[pass_popup_count];

// The file a file window shows and saves to (its title); "" for an Object's window.
std::string hypertext_file_name(window_id win);
// Save As gives the window its new file and title; the window's destruction forgets it.
void set_hypertext_file_name(window_id win, const std::string& name);
void forget_hypertext_file_name(window_id win);

// Refuses an edit of win before anything changes: the editor's read-only error, the locked
// document's box, or the locked level's warning. True when refused.
bool refuse_text_change(window_id win);

// Answers the hooks of the lower layers that the hypertext windows own and binds their menu
// commands.
void register_hypertext_windows();

}  // namespace mdr
