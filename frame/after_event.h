// The refresh after each event: what the handlers marked as changed is repainted, marked and
// updated once, here, instead of by each handler.
#pragma once

namespace mdr {

// Takes the change marks and refreshes what they name: the document's changed mark (with the
// toolbar), the toolbar, the view or parts of it, the status items, the menu states.
void refresh_after_event();

// Has the GUI layer run the refresh after each event. Called once at start-up.
void register_after_event();

}  // namespace mdr
