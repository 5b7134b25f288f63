// The File menu's commands (and Edit > Lock, which guards the file): New, Open, Save,
// Save As, Reload, Back, Forward, the recent-file items and Exit, as rows of the command
// table (file_command_rows).
#pragma once

#include <string>

#include "files/workflow.h"

namespace mdr {

// Writes the open document to name in the form its extension ext (lower case, with the dot)
// selects: the document (".mdr", under entered, the name as typed), an enciphered copy
// (".mdz"), a picture of the view (".emf"), an HTML page, XML, RTF or a text report. An
// unwritable target, an extension not among them, and a report without a sequence are told
// to the user.
save_outcome save_by_extension(const std::string& name, const std::string& ext, const std::string& entered);

// Runs Save As: the save dialog, then save_by_extension with the chosen name. True only when
// the document itself was saved (its name is then the current file); false when the dialog
// was cancelled, the name refused, the save failed or the choice was an export, the
// document then staying changed.
bool save_document_as();

// Puts save_by_extension into the hooks of the tools below the frame. Called once at start-up.
void register_file_command_hooks();

}  // namespace mdr
