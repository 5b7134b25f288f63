// The entity popup menus and the running of a picked popup item: shown for an Object, Shape,
// Link, point or the background, and carried out with the context recorded at the showing.
#pragma once

namespace mdr {

// Installs the popup routines (showing, run_popup_item, do_popup_command) in the hooks.
void register_popup_commands();

}  // namespace mdr
