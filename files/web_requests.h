// The web transfers the program asks for. The web subsystem is not built yet (its folder
// does not exist), so its routines stand here beside the web archive's names and answer
// plainly until it is.
#pragma once

#include <string>

#include "platform/tables/ordered_table.h"

namespace mdr {

// Handles the socket notice the frame receives for the web downloads. Nothing yet.
void http_socket_event();

// A request handed to the web and not yet answered: the address without "http://", the
// extra text and flag the answer's opening gets, and the caller's mode (0 a document of the
// workflow, 1 a document an Object opens, 7 Send to Server). Newest first.
struct web_request_row {
    std::string url;
    std::string extra;
    int flag = 0;
    int mode = 0;
};
extern ordered_table<web_request_row> track_request_;

// Asks for url: from the web archive when its copy is fresh enough, else from the web,
// opening the answer when it arrives. Until the transfers are built the request is only
// recorded in track_request_ (an equal one already there is not recorded twice), and false
// says that nothing was fetched.
bool fetch_url(const std::string& url, const std::string& extra, int flag, int mode);

// Opens the search engine's page for text. Nothing yet.
void search_web(const std::string& text);

}  // namespace mdr
