// Check marks, gray states and captions of the main menu, changed only here so that the
// mirror tables is_checked_ and is_disabled_ always tell the menu's state; and the record
// of the last command for Edit > Repeat. All routines act on the menu of the frame in
// main_inst_; without a frame they keep the mirror tables alone.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/window_id.h"
#include "platform/tables/ordered_table.h"
#include "shell/state/state_tables.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Tables

struct menu_id_row {
    std::int32_t menu_id = 0;
};

// Items with a check mark, and items grayed by set_menu_enabled: at most one row per id.
// Indexed by menu id (index 0), since the menu refresh asks about dozens of items.
extern ordered_table<menu_id_row, 1> is_checked_;
extern ordered_table<menu_id_row, 1> is_disabled_;

// Holds a row while commands are not remembered for Repeat.
extern flag_table suspend_repeat_;

// Puts the three tables in their start state: only Editor Wordwrap (11243) checked.
void reset_menu_state();

// Gives the frame the main menu and its accelerators, showing the check marks and gray
// states that the mirror tables hold.
void install_main_menu(window_id frame);

// ---------------------------------------------------------------- [SECTION] Check marks

// on_off 1 sets the check mark, anything else clears it.
void set_menu_check(int menu_id, int on_off);
bool is_menu_checked(int menu_id);
// Switches the check mark; answers the new state (1 checked, 0 not).
int toggle_menu_check(int menu_id);

// The item's text becomes caption + " (On)" + tail while it carries a check mark, else
// caption + " (Off)" + tail. tail is the accelerator text from its tab on, or empty.
void set_check_caption(int menu_id, std::string_view caption, std::string_view tail);

// ---------------------------------------------------------------- [SECTION] Gray states

// on_off 1 enables the item (menu id 0: every item grayed before), 0 grays it. False, with
// nothing changed, for any other on_off.
bool set_menu_enabled(int menu_id, int on_off);
void disable_menu_item(int menu_id);
bool is_menu_enabled(int menu_id);

// Makes grayed exactly the items of ids, in that order in is_disabled_, and every other item
// enabled: the net effect of set_menu_enabled(0, 1) followed by graying each of ids, except
// that the menu is touched only for items whose state changes. ids holds no id twice.
void set_grayed_items(std::span<const int> ids);

// Enables and checks every item by the menu state rules, which the frame registers.
void refresh_menu_states();

// ---------------------------------------------------------------- [SECTION] Repeat

// The text of an item as a command name (up to its tab): found in the menu resource for ids
// below 20000, else taken from the remembered list popup's captions; "" when neither has it.
std::string get_menu_item_caption(int menu_resource_id, int item_id);

void suspend_repeat();
void resume_repeat();
// Repeat suspended for as long as it lives, whichever way the scope is left; one opened
// while Repeat is suspended already leaves it suspended for the outer holder.
struct repeat_suspension {
    repeat_suspension() : was_suspended(!suspend_repeat_.empty()) { suspend_repeat(); }
    ~repeat_suspension() {
        if (!was_suspended) resume_repeat();
    }
    repeat_suspension(const repeat_suspension&) = delete;
    repeat_suspension& operator=(const repeat_suspension&) = delete;
    const bool was_suspended;
};

// Records the command given for Repeat: a main-menu command alone, a popup item with the
// context of the popup it came from. Nothing is recorded while Repeat is suspended, or for
// a popup item when no popup is recorded.
void remember_command(int tag);
// As remember_command, for popup item tag given with context without its popup showing.
void remember_command(int tag, const popup_row& context);

// Runs the remembered command again without recording it anew; nothing when there is none.
void repeat_previous_command();

}  // namespace mdr

