// The File menu's commands (and Edit > Lock, which guards the file): New, Open, Save,
// Save As, Reload, Back, Forward, the recent-file items and Exit, as rows of the command
// table (file_command_rows).
#pragma once

#include <string>

#include "files/workflow.h"

namespace mdr {

// The exports Save As offers, by the name's extension ext (lower case, with the dot): a
// picture of the view, an HTML page, XML, RTF or a text report. False when ext is none of
// them or the export failed.
bool export_document(const std::string& name, const std::string& ext);

// Puts export_document into the file services' hooks. Called once at start-up.
void register_file_command_hooks();

}  // namespace mdr
