// The settings behind web access (proxy, bypass list, Send to Server, search engine), the
// Internet dialog that edits them, and the credentials the Password dialog records for an
// address, which live in memory only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/window_id.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Settings

// The "HTTP" list, always 8 numbers: a stored list of 8 as it is, one of 5 with [0, 0, 5]
// appended, anything else [80, 1, 0, 1, 0, 0, 0, 5]. Nothing is written back.
std::vector<int> http_settings();

// Stores a proxy entry "host:port": the host (trailing ":"s removed) and the port, 1 to
// 65535, then adds the entry to the history. An empty entry changes nothing; anything else
// shows "Incorrect Proxy:Port format" titled "HTTP Proxy" and changes nothing.
void parse_proxy_setting(const std::string& text);

// Adds "host:port" at the end of "ServerLog" unless the history already holds that text.
void add_proxy_history(const std::string& host, const std::string& port_text);

// ---------------------------------------------------------------- [SECTION] Internet dialog

namespace internet_ctl {
constexpr int dialog_id = 10097;
constexpr int use_proxy = 10099;
constexpr int proxy = 10103;
constexpr int bypass = 10101;
constexpr int server = 10109;
constexpr int send_space = 10107;
constexpr int search_engine = 10111;
constexpr int help = 10112;
}  // namespace internet_ctl

// The Internet dialog over parent; OK stores every field.
void open_internet_settings(window_id parent);

// ---------------------------------------------------------------- [SECTION] Credentials

// A user ID and password typed for an address (without "http://"). Never written anywhere.
struct track_authen_row {
    std::string url;
    std::string user;
    std::string password;
    int save = 0;  // 1: kept when Open from Web closes
};
extern ordered_table<track_authen_row> track_authen_;

// True when credentials typed for prefix may go with a request for url: the same host and
// port, and url's path at or under prefix's path at a "/" boundary.
bool credentials_cover(const std::string& prefix, const std::string& url);

// Removes every row of url; with unsaved_only, every row with save 0 instead.
void forget_credentials(const std::string& url);
void forget_unsaved_credentials();

namespace password_ctl {
constexpr int dialog_id = 10113;
constexpr int url = 10119;
constexpr int user = 10115;
constexpr int password = 10117;
constexpr int save = 10120;
}  // namespace password_ctl

// The Password dialog for url; OK replaces url's credentials with those typed. True for OK.
bool ask_url_password(const std::string& url, window_id parent);

}  // namespace mdr
