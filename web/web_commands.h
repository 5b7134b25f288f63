// The menu commands of the web subsystem: Open from Web, Internet..., Send to Server, Mail
// Recipient and Information...
#pragma once

#include <span>

#include "shell/commands/command_row.h"

namespace mdr {

std::span<const command_row> web_command_rows();

// Send to Server without a focused text window: the whole document file when no Object is
// marked, else the Contents of each marked Object that has any, each as one request.
bool send_document_to_server(int tag, int key_state);

}  // namespace mdr
