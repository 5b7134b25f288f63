// The in-place text box: a one-line editor laid over the diagram next to an Object's ID, a
// Link's label or a level tab, which writes the name back as one undo step or closes by
// itself when left untouched.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/gui/events.h"
#include "platform/gui/window_id.h"
#include "platform/tables/ordered_table.h"
#include "shell/state/state_tables.h"
#include "shell/state/text_box_codes.h"

namespace mdr {

constexpr int textbox_edit_id = 11271;
constexpr int textbox_close_timer = 1;

struct textbox_timer_row {
    window_id win = no_window;
    int timer_id = 0;
};
extern ordered_table<textbox_timer_row> textbox_timer_;
// Set by the first key the box's editor gets that the box does not take itself.
extern flag_table textbox_keypressed_;
// Set while the registered box names the Object that was created with it: only that Object
// may be taken out again, and only its first name is recorded as "Create Object".
extern flag_table textbox_made_object_;
// The Object under the box was just recorded as a step of its own (a Link leans on it): the
// name typed next is a change of ID, and an untouched box no longer removes the Object.
void textbox_object_recorded();
// The Object the open box was made for was placed on purpose (an icon or a picture chosen
// first): it is recorded as its own step now and stays when the box closes untouched.
void keep_object_of_box(std::uint16_t ref);

// Opens the box of mode (1 Object ref a, 2 Link a -> b, 3 level a) over the frame's document
// area; made_object says that Object a was just created for it. An open box is committed
// first. Mode 0 does nothing.
void open_textbox(window_id parent, int mode, int a, int b, bool made_object = false);

// Offers a menu command to the box: 0 when its editor took it (the edit commands), else 1.
int pass_menu_to_textbox(window_id box, int tag);

gui::result win_textbox_eh(window_id box, const gui::event& e);

struct textbox_anchor_row {
    int x = 0, y = 0;
    int min_width = 0;
};
textbox_anchor_row textbox_anchor(int mode, int a, int b);

struct textbox_text_row {
    int font_slot = 0;
    std::string text;
    std::string default_text;
};
textbox_text_row textbox_text(int mode, int a, int b);

// The box's close delay for "Pref" position 6; none outside 0..6.
std::optional<int> textbox_close_delay();

// The separator of several names typed at once, by "Menu" position 3; none outside 0..5,
// and the text then stays whole.
std::optional<char> textbox_separator();

// The registered box of mode; none when there is none.
std::optional<textbox_row> get_textbox_by_mode(int mode);

void kill_textbox_timers();

// Close All while a box is open: an Object or Link box closes without writing, and an Object
// created with its box that still carries the default ID goes again. A level box stays.
// False when no box was closed.
bool close_textbox_for_close_all();

// To Center (Ctrl+Enter) while a box is open commits it; false without a box.
bool commit_open_textbox();

// A key that types text and reached the view while a box is open: the box takes the keyboard
// and the key, so that what the user types after opening a box stays in it, in order. False
// without a box.
bool type_into_textbox(const gui::event& key);

}  // namespace mdr
