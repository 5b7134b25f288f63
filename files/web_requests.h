// The web transfers the program asks for. The web subsystem is not built yet (its folder
// does not exist), so its routines stand here beside the web archive's names and answer
// plainly until it is.
#pragma once

#include <string>

namespace mdr {

// Handles the socket notice the frame receives for the web downloads. Nothing yet.
void http_socket_event();

// Opens the search engine's page for text. Nothing yet.
void search_web(const std::string& text);

}  // namespace mdr
