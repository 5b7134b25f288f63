// The Overview window's popup menu: its description, answered by the built-in menu loader.
#pragma once

#include <span>

#include "platform/gui/menus.h"
#include "shell/commands/menu_tags.h"

namespace mdr {

constexpr int overview_popup_id = menu_tag::overview_popup;

// The rows of the popup, in display order.
std::span<const gui::menu_row> overview_popup_rows();

}  // namespace mdr
