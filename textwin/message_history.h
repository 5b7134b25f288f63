// The ticker's message history, written to a file and shown in a read-only text window.
#pragma once

namespace mdr {

// Message History of the status window's popup: writes the history and shows it read-only
// with the newest messages in view. True: the command was taken, whether or not it showed.
bool show_message_history();

}  // namespace mdr
