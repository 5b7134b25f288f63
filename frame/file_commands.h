// The File menu's commands (and Edit > Lock, which guards the file): New, Open, Save,
// Save As, Reload, Back, Forward, the recent-file items and Exit, as rules of the frame's
// command table.
#pragma once

namespace mdr {

// Runs Save As: the save dialog, then the save under the chosen name, which becomes the
// current file. False when the dialog was cancelled, the name refused or the save failed;
// the document then stays changed.
bool save_document_as();

// Adds the rules to the frame's command table. Called once at start-up.
void register_file_commands();

}  // namespace mdr
