// The File menu's commands (and Edit > Lock, which guards the file): New, Open, Save,
// Save As, Reload, Back, Forward, the recent-file items and Exit, as rows of the command
// table (file_command_rows).
#pragma once

namespace mdr {

// Runs Save As: the save dialog, then the save under the chosen name, which becomes the
// current file. False when the dialog was cancelled, the name refused or the save failed;
// the document then stays changed.
bool save_document_as();

}  // namespace mdr
