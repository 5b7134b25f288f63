// The web transfers, answering plainly until the web subsystem is built.
#include "files/web_requests.h"

#include <deque>

namespace mdr {

namespace {

// The addresses of the pending requests, newest first. Nothing sends them yet, so none
// runs out of time.
std::deque<std::string> pending_requests;

}  // namespace

void http_socket_event() {}

std::optional<std::string> check_http_timeout() {
    if (pending_requests.empty()) return std::nullopt;
    return pending_requests.front();
}

void record_pending_request(const std::string& url) { pending_requests.push_front(url); }

void clear_pending_requests() { pending_requests.clear(); }

}  // namespace mdr
