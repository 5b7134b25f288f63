// Popup items that do exactly what a main-menu command does, and the lookup that turns a
// picked item into that command.
#pragma once

#include <optional>

namespace mdr {

struct popup_to_main_row {
    int popup_item;
    int main_tag;
};
extern const popup_to_main_row popup_to_main_[50];

// The main-menu tag of the first row for popup_item; none when no row names it.
std::optional<int> popup_item_main_tag(int popup_item);

}  // namespace mdr
