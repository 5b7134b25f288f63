// The menu descriptions of the status window's popups: "Whats this?" over the bar and the
// ticker's commands.
#pragma once

#include <optional>

#include "shell/commands/menu_support.h"

namespace mdr {

// The description of popup menu_id when it is one of the status window's; none otherwise.
std::optional<menu_items> status_popup_menu(int menu_id);

}  // namespace mdr
