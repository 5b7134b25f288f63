// The web transfers the program asks for. The web subsystem is not built yet (its folder
// does not exist), so its routines stand here beside the web archive's names and answer
// plainly until it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/tables/ordered_table.h"

namespace mdr {

// A request handed to the HTTP client and not yet answered, timed out or stopped: the
// address without "http://", the extra text and flag the answer's opening gets, and the
// caller's mode (0 a document of the workflow, 1 a document an Object opens, 7 Send to
// Server).
struct track_request_row {
    std::string request;  // the request term handed to the client; the row's key
    std::string url;
    std::string extra;
    std::int32_t flag = 0;
    std::int32_t mode = 0;
    std::int64_t deadline_ms = 0;
};
// The pending requests, newest first. Nothing is sent yet, so only fetch_url puts rows here.
extern ordered_table<track_request_row> track_request_;

// Handles the socket notice the frame receives for the web downloads. Nothing yet.
void http_socket_event();

// Asks for url: from the web archive when its copy is fresh enough, else from the web,
// opening the answer when it arrives. Until the transfers are built the request is only
// recorded in track_request_ (an equal one already there is not recorded twice), and false
// says that nothing was fetched.
bool fetch_url(const std::string& url, const std::string& extra, int flag, int mode);

// Opens the search engine's page for text. Nothing yet.
void search_web(const std::string& text);

// Drops every pending request; false when none was pending. The finished web transfers
// also tell the ticker "Stopped".
bool stop_download();

// The address of the newest web request pending; none when none is. The finished
// transfers also drop every request whose time has run out, and report it.
std::optional<std::string> check_http_timeout();

}  // namespace mdr
