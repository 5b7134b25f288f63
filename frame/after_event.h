// The refresh after each event: what the handlers marked as changed is repainted, marked and
// updated once, here, instead of by each handler.
#pragma once

namespace mdr {

// Takes the change marks and refreshes what they name: what follows the changed flag (the
// backup, the toolbar), the toolbar, the view or parts of it, the status items, the menu states.
void refresh_after_event();

// Takes the view's marks alone and asks for their repaint: for a paint inside an event.
void refresh_view_before_paint();

// Has the GUI layer run the refresh after each event, and the view's part of it before a
// paint inside an event. Called once at start-up.
void register_after_event();

}  // namespace mdr
