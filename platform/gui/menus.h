// Menus built from tables: a menu bar for a frame, popup menus, and accelerator keys.
// Items are found by tag; check marks, gray state and captions are set by tag. Choosing
// an item sends event_kind::menu with its tag to the window that owns the menu.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/window_id.h"

namespace mdr::gui {

// One row of a menu description, in display order. depth 0 rows are the menu bar's
// headings; a row is a child of the nearest row above it with depth one less.
struct menu_row {
    int depth = 0;
    int tag = 0;                 // 0: a submenu heading without command; separator_tag: a line
    std::string_view caption;    // "&" marks the mnemonic; "\t" starts the accelerator text
    bool checked = false;        // popup items only: shown with a check mark
    bool grayed = false;         // popup items only: shown and not choosable
};
constexpr int separator_tag = -1;

// Gives the frame its menu bar.
void set_window_menu(window_id frame, std::span<const menu_row> rows);

bool menu_has_item(window_id frame, int tag);
void set_menu_item_checked(window_id frame, int tag, bool checked);
void set_menu_item_enabled(window_id frame, int tag, bool enabled);
void set_menu_item_caption(window_id frame, int tag, std::string_view caption);
// A hidden item takes no room in its menu and cannot be chosen.
void set_menu_item_visible(window_id frame, int tag, bool visible);
bool menu_item_visible(window_id frame, int tag);
bool menu_item_checked(window_id frame, int tag);
bool menu_item_enabled(window_id frame, int tag);
std::string menu_item_caption(window_id frame, int tag);

// Shows a popup menu with its top left corner (right_aligned: its top right corner) at
// screen pixel (x, y) and waits for the choice; see track_popup_menu.
int track_popup_menu_aligned(window_id owner, std::span<const menu_row> rows, int x, int y, bool right_aligned);
// Shows a popup menu at screen pixel (x, y) and waits for the choice: the chosen tag, or
// 0 when the menu was dismissed. The tag is also sent to owner as event_kind::menu.
// Tests answer through script_popup_choice.
int track_popup_menu(window_id owner, std::span<const menu_row> rows, int x, int y);
void script_popup_choice(int tag);
// Tests: the next popup opens as the toolkit's menu and the user clicks its row-th line (0
// the top one, separators counted); a row it does not have closes it without a pick.
// shown_popup_captions gives that menu's lines, top first, a separator as "".
void script_popup_click(int row);
const std::vector<std::string>& shown_popup_captions();

// The item chosen from the menu bar as a person's click on it does: its menu opens (the menu
// loop starts), closes, and the command runs before the call returns. False when the frame
// has no such item.
bool user_choose_menu_item(window_id frame, int tag);

// Virtual key codes used by accelerators and key events.
namespace vk {
constexpr int back = 0x08, tab = 0x09, enter = 0x0D, escape = 0x1B, space = 0x20;
constexpr int prior = 0x21, next = 0x22, end = 0x23, home = 0x24;
constexpr int left = 0x25, up = 0x26, right = 0x27, down = 0x28;
constexpr int insert = 0x2D, del = 0x2E;
constexpr int f1 = 0x70;  // f1 + n - 1 is Fn
constexpr int add = 0x6B, subtract = 0x6D;
constexpr int equals = 0xBB, apps = 0x5D;
}  // namespace vk

// One accelerator: a key with its modifier sum (1 Shift, 2 Ctrl, 4 Alt) gives a tag.
struct accelerator_row {
    int key = 0;        // a virtual key code, or an upper-case letter or digit
    int key_state = 0;
    int tag = 0;
};

// Keys pressed anywhere in the frame's windows send their tag to the frame.
void set_accelerators(window_id frame, std::span<const accelerator_row> rows);

}  // namespace mdr::gui
