// The web transfers, answering plainly until the web subsystem is built.
#include "files/web_requests.h"

namespace mdr {

ordered_table<web_request_row> track_request_;

void http_socket_event() {}

bool fetch_url(const std::string& url, const std::string& extra, int flag, int mode) {
    const bool pending = track_request_.find_first_if([&](const web_request_row& r) {
        return r.url == url && r.extra == extra && r.flag == flag && r.mode == mode;
    }) != track_request_.npos;
    if (!pending) track_request_.push_front({url, extra, flag, mode});
    return false;
}

void search_web(const std::string&) {}

}  // namespace mdr
