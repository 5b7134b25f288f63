// The web transfers, answering plainly until the web subsystem is built.
#include "files/web_requests.h"

namespace mdr {

// Keeps a list of requested addresses without transferring anything: fetch_url adds at the front,
// stop_download empties the list and check_http_timeout reads the front row.
ordered_table<track_request_row> track_request_;

void http_socket_event() {}

bool fetch_url(const std::string& url, const std::string& extra, int flag, int mode) {
    // All four fields must match, so the same address with another mode gets its own row.
    const bool pending = track_request_.find_first_if([&](const track_request_row& r) {
        return r.url == url && r.extra == extra && r.flag == flag && r.mode == mode;
    }) != track_request_.npos;
    // request and deadline_ms keep their defaults here.
    if (!pending) track_request_.push_front({.url = url, .extra = extra, .flag = flag, .mode = mode});
    return false;
}

void search_web(const std::string&) {}

bool stop_download() {
    if (track_request_.empty()) return false;
    track_request_.clear();
    return true;
}

std::optional<std::string> check_http_timeout() {
    if (track_request_.empty()) return std::nullopt;
    return track_request_[track_request_.first()].url;
}

}  // namespace mdr
