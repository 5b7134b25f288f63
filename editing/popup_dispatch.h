// The entity popup menus and the running of a picked popup item: shown for an Object, Shape,
// Link, point or the background, and carried out with the context recorded at the showing.
#pragma once

#include <string>
#include <vector>

namespace mdr {

// Runs a picked popup item: as the main-menu command it stands for, or through
// do_popup_command with the recorded context, which the pick consumes. False when no popup
// is recorded or the item is not one of the recorded popup's (a stale record).
bool run_popup_item(int item);

// Carries out a popup item with its context: the entity items first, then the items of the
// chrome's popups and lists. False for an item it does not know.
bool do_popup_command(int item, int int1, int int2, const std::vector<std::string>& texts);

// Installs the popup routines (showing, run_popup_item, do_popup_command) in the hooks.
void register_popup_commands();

}  // namespace mdr
