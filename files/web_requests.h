// The web transfers the program asks for. The web subsystem is not built yet (its folder
// does not exist), so its routines stand here beside the web archive's names and answer
// plainly until it is.
#pragma once

#include <optional>
#include <string>

namespace mdr {

// Handles the socket notice the frame receives for the web downloads. Nothing yet.
void http_socket_event();

// The address (without "http://") of the newest web request pending; none when none is.
// The finished transfers also drop every request whose time has run out, and report it.
std::optional<std::string> check_http_timeout();
// Records a request for the address as pending, newest first; the finished transfers
// record each request they hand to the HTTP client.
void record_pending_request(const std::string& url);
// Forgets every pending request.
void clear_pending_requests();

}  // namespace mdr
