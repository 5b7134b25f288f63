// Fetching files over HTTP/1.x GET: the pending requests, the archive copy that replaces a
// download when fresh enough, the proxy and its bypass list, Basic credentials, time-outs,
// Stop, and the search engine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/web_hooks.h"
#include "platform/http/http_client.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

// A request handed to the HTTP client and not yet answered, timed out or stopped: the
// address without "http://", the extra text and flag the answer's opening gets, the caller's
// mode (fetch_mode), the time it times out, the redirections that led to it, the document
// current when it was asked and, for a linked file reached by a redirection, the address the
// document names, under whose archive name the answer is kept.
struct track_request_row {
    http::request request;
    std::string url;
    std::string extra;
    std::int32_t flag = 0;
    std::int32_t mode = 0;
    std::int64_t deadline_ms = 0;
    std::uint64_t client_id = 0;  // the client's id of the request, the key of the row
    std::string server;
    int port = 0;
    int redirects = 0;
    std::string document;
    std::string origin;
};
// Newest first.
extern ordered_table<track_request_row> track_request_;

// The most redirections followed from one request.
constexpr int max_redirects = 10;

// The time-out in seconds of each index of "HTTP" position 8; an index outside the table
// waits as the default index 5 does.
int http_timeout_seconds(int index);

// Asks for url (without "http://"): the archive's copy when the archive rule finds it fresh
// (documents), or the server answer's copy (mode 7); else a request through the proxy or
// directly. False when nothing was asked: a direct address without "/", an address the
// archive cannot name, or a linked file whose fetch failed for the current document.
// origin: see track_request_row.
bool fetch_url(const std::string& url, const std::string& extra, int flag, int mode, int redirects = 0,
               const std::string& origin = {});

// Sends GET uri to server and records the request; an equal request already pending is not
// sent again. host_header names the origin (empty: server and port).
void http_get(const std::string& server, int port, const std::string& uri, const std::string& url,
              const std::string& extra, int flag, int mode, int redirects = 0, const std::string& host_header = {},
              const std::string& origin = {});

// acc followed by the standard Base64 form of text.
std::string base64_encode(const std::string& text, const std::string& acc = {});

// The Authorization header of the first credentials that cover url; none without any.
std::vector<http::header> authorization_headers(const std::string& url);

// True when an entry of the ";"-separated bypass list is a prefix of url ("" bypasses
// nothing; an empty entry between two ";" bypasses everything).
bool url_bypasses_proxy(const std::string& url, const std::string& bypass);

// The server, port and request URI for url: the proxy with the absolute address, or url's
// own host and port (80 when it names none) with its path. None for a direct address
// without "/".
struct request_route {
    std::string server;
    int port = 80;
    std::string uri;
    std::string host_header;
};
std::optional<request_route> route_for(const std::string& url);

// Opens the search engine's page for text, percent-encoded into "SearchEngine"'s "%s".
void search_web(const std::string& text);

// The address of the newest pending request after the requests whose time ran out are
// dropped and reported ("HTTP timeout" in the status line); none when none is pending.
std::optional<std::string> check_http_timeout();

// Drops every pending request and says "Stopped"; false when none was pending.
bool stop_download();

// The request's row, taken out of the table; none when it is not pending any more.
std::optional<track_request_row> take_pending_request(std::uint64_t client_id);

// Drops one request whose time ran out and reports it.
void report_http_timeout(const track_request_row& row);

// Forgets every request and its connection (tests, the program's end).
void clear_web_requests();

}  // namespace mdr
