// The Edit menu's Cut, Copy, Paste and Delete commands, and the clipboard services the base
// reaches through its hooks.
#pragma once

namespace mdr {

// Cut (Ctrl+X) and Delete (Del): the marked areas repainted, then the edit command.
void cut_menu_command();
void delete_menu_command();
// Copy (Ctrl+C).
void copy_menu_command();
// Paste (Ctrl+V, and the "/paste" switch): the edit command, then the whole view redrawn
// and Objects and Links recounted.
void paste_menu_command();

}  // namespace mdr
