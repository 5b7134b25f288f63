// Popup items that do exactly what a main-menu command does, and the lookup that turns a
// picked item into that command.
#pragma once

#include <optional>

#include "shell/commands/menu_tags.h"

namespace mdr {

// The level tabs' popup items Level... and Goto Level..., counted from its title item, which
// run the main menu's commands of those names.
constexpr int level_popup_level_dialog = menu_tag::level_tab_popup + 9;
constexpr int level_popup_goto_level = menu_tag::level_tab_popup + 10;

// marks_entity: the item first marks alone the entity its popup was opened on (an Object's,
// a Shape's or a Link's Cut, Copy and Delete), and the command runs on that.
struct popup_to_main_row {
    int popup_item;
    int main_tag;
    bool marks_entity = false;
};
extern const popup_to_main_row popup_to_main_[59];

// The first row for popup_item; none when no row names it.
const popup_to_main_row* popup_to_main_row_of(int popup_item);

// The main-menu tag of the first row for popup_item; none when no row names it.
std::optional<int> popup_item_main_tag(int popup_item);

}  // namespace mdr
