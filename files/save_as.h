// Save As: the save dialog and the writing of the open document in the form the chosen
// name's extension selects (the document, an enciphered copy, or one of the exports).
#pragma once

#include <string>

#include "files/workflow.h"

namespace mdr {

// Writes the open document to name in the form its extension ext (lower case, with the dot)
// selects: the document (".mdr", under entered, the name as typed), an enciphered copy
// (".mdz"), or an export (a picture of the view ".emf", an HTML page, XML, RTF or a text
// report), written by the exports' owners. An unwritable target (which Save As then asks
// again for), an extension not among them, and a report without a sequence are told to the
// user.
save_outcome save_by_extension(const std::string& name, const std::string& ext, const std::string& entered);

// Runs Save As: the save dialog, then save_by_extension with the chosen name. True only when
// the document itself was saved (its name is then the current file); false when the dialog
// was cancelled, the name refused, the save failed or the choice was an export, the
// document then staying changed.
bool save_document_as();

}  // namespace mdr
