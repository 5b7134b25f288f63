// The web transfers the program asks for. The web subsystem is not built yet (its folder
// does not exist), so its routines stand here beside the web archive's names and answer
// plainly until it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/tables/ordered_table.h"

namespace mdr {

// A request handed to the HTTP client and not yet answered, timed out or stopped.
struct track_request_row {
    std::string request;  // the request term handed to the client; the row's key
    std::string url;      // without "http://"
    std::string extra;    // handed on to the opening of the downloaded file
    std::int32_t flag = 0;
    std::int32_t mode = 0;  // 0 a document name, 1 Open MindaraFile or On Web, 7 Send to Server
    std::int64_t deadline_ms = 0;
};
// The pending requests, newest first. Nothing is sent yet, so only tests put rows here.
extern ordered_table<track_request_row> track_request_;

// Handles the socket notice the frame receives for the web downloads. Nothing yet.
void http_socket_event();

// Drops every pending request; false when none was pending. The finished web transfers
// also tell the ticker "Stopped".
bool stop_download();

// The address (without "http://") of the newest web request pending; none when none is.
// The finished transfers also drop every request whose time has run out, and report it.
std::optional<std::string> check_http_timeout();
// Records a request for the address as pending, newest first; the finished transfers
// record each request they hand to the HTTP client.
void record_pending_request(const std::string& url);

}  // namespace mdr
