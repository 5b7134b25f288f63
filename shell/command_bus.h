// The command bus: every command is a menu tag delivered to the frame window as a menu
// event, now (send) or after the current event (post).
#pragma once

namespace mdr {

// Runs the command inside the caller; false when there is no frame yet.
bool send_menu_cmd(int tag);

// Queues the command to run after the current event; false when there is no frame yet.
bool post_menu_cmd(int tag);

// Sends Recompute when the document recomputes automatically (parameter 69 is 0).
void recompute_if_auto();

}  // namespace mdr
