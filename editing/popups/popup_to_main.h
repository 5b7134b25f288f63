// Popup items that do exactly what a main-menu command does, and the lookup that turns a
// picked item into that command.
#pragma once

#include <optional>

namespace mdr {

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
