// The web transfers, answering plainly until the web subsystem is built.
#include "files/web_requests.h"

namespace mdr {

ordered_table<track_request_row> track_request_;

void http_socket_event() {}

bool stop_download() {
    if (track_request_.empty()) return false;
    track_request_.clear();
    return true;
}

std::optional<std::string> check_http_timeout() {
    if (track_request_.empty()) return std::nullopt;
    return track_request_[track_request_.first()].url;
}

void record_pending_request(const std::string& url) { track_request_.push_front({.url = url}); }

}  // namespace mdr
