// The web transfers the program asks for. The web subsystem is not built yet (its folder
// does not exist), so its routines stand here beside the web archive's names and answer
// plainly until it is.
#pragma once

namespace mdr {

// Handles the socket notice the frame receives for the web downloads. Nothing yet.
void http_socket_event();

}  // namespace mdr
