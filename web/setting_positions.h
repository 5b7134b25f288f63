// Positions in the settings lists ("Pref", "Menu", ...) whose lowest reader is this
// folder, named here once; the keyword's namespace says which list.
#pragma once

namespace mdr {

namespace http_pref {  // "HTTP"
constexpr int port = 1;         // the web server's port
constexpr int use_proxy = 5;    // use the proxy server
constexpr int archive_age = 7;  // open remote files from the archive up to this age
}  // namespace http_pref

}  // namespace mdr
