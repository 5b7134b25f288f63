// The menu descriptions of the chrome's context menus (the toolbar's "Whats this?" popup),
// answered by the base's menu loader beside the main menu.
#pragma once

#include <optional>

#include "shell/menu_support.h"

namespace mdr {

// The description of a chrome popup menu; none for any other id.
std::optional<menu_items> chrome_popup_menu(int menu_id);

}  // namespace mdr
