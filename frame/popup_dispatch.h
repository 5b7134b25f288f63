// The built-in popup menus of every owner, and the running of a picked popup item with the
// context recorded at the showing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/commands/menu_support.h"

namespace mdr {

// The description of a built-in menu: the main menu, the status window's, the Overview's,
// the Sequencer's and the diagram's popups; none for any other id.
std::optional<menu_items> built_in_menu(int menu_id);

// Runs a picked popup item: as the main-menu command it stands for, or through
// do_popup_command with the recorded context, which the pick consumes. False when no popup
// is recorded or the item is not one of the recorded popup's (a stale record).
bool run_popup_item(int item);

// Carries out a popup item with its context: the entity items first, then the items of the
// chrome's popups and lists. False for an item it does not know.
bool do_popup_command(int item, int int1, int int2, const std::vector<std::string>& texts);

// Installs the menu loader and do_popup_command in the base's hooks.
void register_popup_commands();

}  // namespace mdr
