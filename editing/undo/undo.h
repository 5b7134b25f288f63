// The Edit commands by their codes: the opening of a change, Undo, Redo, Cut, Copy, Paste,
// Delete and Clear, each around the undo database of shell/undo_queue.
#pragma once

#include "document/edit_codes.h"
#include "shell/state/undo_queue.h"

namespace mdr {

// Runs an Edit command by its code. Every code but Copy marks the document changed first.
// False for a code outside the table, and for a Copy that could not reach the clipboard.
bool edit_command(int code);

}  // namespace mdr
