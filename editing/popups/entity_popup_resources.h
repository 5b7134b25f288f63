// The menu descriptions of the diagram's context menus: an Object, a Shape, a Link, a
// point, the background, several marked Objects or Shapes, a polygon point, the slideshow.
#pragma once

#include <optional>

#include "shell/commands/menu_support.h"

namespace mdr {

// The description of popup menu_id when it is one of the diagram's; none otherwise.
std::optional<menu_items> entity_popup_menu(int menu_id);

}  // namespace mdr
