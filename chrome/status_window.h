// The status window along the bottom of the frame: its items, their layout and drawing,
// presses that run or repeat commands, the two splitters, the status description, and the
// handler win_status_eh that also serves the level tabs and the ticker.
#pragma once

#include <string>

#include "platform/gui/events.h"
#include "platform/gui/window_id.h"

namespace mdr {

// Creates the status window under the frame and records it in status_inst_.
void create_status_window(window_id frame);

// Updates item 1 (hint id), 2 (counts, asked of the view), 5 (zoom), 8 (level) or 11 (the
// level tabs, laid out again from the document); false for any other item. Does nothing
// during a slideshow.
bool set_status_item(int item, int value);

// Shows a text in the status description; the empty text does nothing.
void show_status_text(const std::string& text);

void redraw_status_window();

// The text an item other than the description, the tabs and the ticker shows: "57:23" for
// the counts, "Lev 3 of 5" or "2 of -1 to 5" for the level; "" for the rest.
std::string status_item_text(int id);

// Lays the items out from the frame's width and moves the window; flag 1 first computes
// the level tabs from the document.
void layout_status_bar(int flag);

gui::result win_status_eh(window_id w, const gui::event& e);

// Timer id of the hold-to-repeat of the buttons; the ticker's ids stay below it.
constexpr int status_repeat_timer = 0x10000;

// Hands a popup item of the status window (10921 for its own "Whats this?" popup, 10923 to
// 10929) to the window as a menu event; false for other items and when it is not open.
bool forward_status_popup_item(int tag);

// Puts the status window's routines into the hooks and its popup items into the frame's
// commands. Called once at start-up.
void register_status_window();

}  // namespace mdr
