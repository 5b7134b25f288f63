// The web transfers, answering plainly until the web subsystem is built.
#include "files/web_requests.h"

namespace mdr {

void http_socket_event() {}

void search_web(const std::string&) {}

}  // namespace mdr
