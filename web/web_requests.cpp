// The requests of the web subsystem, from the archive test to the client, and the polls
// that end them (time-outs, Stop).
#include "web/web_requests.h"

#include <chrono>

#include "compute/object_actions.h"
#include "compute/shell_actions.h"
#include "controls/ticker_messages.h"
#include "document/action_codes.h"
#include "files/file_state.h"
#include "files/paths.h"
#include "platform/clock.h"
#include "platform/gui/events.h"
#include "platform/gui/windows.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "web/internet_settings.h"
#include "web/web_archive.h"
#include "web/web_responses.h"

namespace mdr {

// http_get adds a row once the client has given it an id. take_pending_request removes a single
// row when its answer or time-out comes; stop_download and clear_web_requests empty the table.
ordered_table<track_request_row> track_request_;

namespace {

// Seconds of each time-out index, "HTTP" position 8.
constexpr int timeout_seconds_[] = {5, 10, 15, 20, 30, 50, 100, 200};
// An index into the table above, not a number of seconds: index 5 waits 50 seconds.
constexpr int default_timeout_index = 5;

// Deadlines are set and tested with this one clock, so they can be compared directly.
std::int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(current_time().time_since_epoch()).count();
}

// Nine "Downloading...    " in a row.
std::string downloading_text() {
    std::string text;
    for (int i = 0; i < 9; ++i) text += "Downloading...    ";
    return text;
}

// The socket notice reaches the frame after the event that finished the answer.
void notify_frame() {
    if (std::optional<window_id> frame = only_window(main_inst_))
        gui::post_event(*frame, gui::native_event(gui::native_message::socket_notice));
}

// The archived copy of a Send to Server address that the rule finds fresh, any extension.
std::optional<std::string> fresh_server_copy(const std::string& url, int rule) {
    // The extension of a stored answer came from its Content-Type, which the address does not
    // tell. The stem is therefore built without one and every storable extension is tried; the
    // first fresh file in that order wins, not the newest.
    const std::optional<std::string> stem = server_archive_file_name(url, "");
    if (!stem) return std::nullopt;
    const std::size_t slash = stem->rfind('/');
    const std::string folder = stem->substr(0, slash + 1);
    const std::string name = stem->substr(slash + 1);
    for (const std::string& ext : stored_extensions()) {
        const std::string file = folder + name + ext;
        if (archive_copy_is_fresh(rule, file)) return file;
    }
    return std::nullopt;
}

}  // namespace

int http_timeout_seconds(int index) {
    // The bound 7 is the table's last index and must change along with the table.
    if (index < 0 || index > 7) index = default_timeout_index;
    return timeout_seconds_[index];
}

// Entries are compared as plain, case-sensitive prefixes, without trimming blanks: "intra" also
// covers "intranet/x". A ";" at the end leaves an empty last entry, which every address starts
// with, so "a;" bypasses the proxy for all of them.
bool url_bypasses_proxy(const std::string& url, const std::string& bypass) {
    if (bypass.empty()) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = bypass.find(';', start);
        const std::string entry = bypass.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (url.starts_with(entry)) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

std::optional<request_route> route_for(const std::string& url) {
    const std::vector<int> settings = http_settings();
    const std::size_t slash = url.find('/');
    const std::string authority = url.substr(0, slash);
    // A proxy needs the absolute address to know the destination, while the Host header still
    // names the origin. An address without "/" is accepted on this path only.
    if (settings[4] == 1 && !url_bypasses_proxy(url, regi_get_str("ProxyBypass")))
        return request_route{regi_get_str("ProxyServer"), settings[0], "http://" + url, authority};
    if (slash == std::string::npos) return std::nullopt;
    request_route route{authority, 80, url.substr(slash), authority};
    // "host:port": a port that is not a number from 1 to 65535 is left for the client to refuse.
    if (const std::size_t colon = authority.rfind(':'); colon != std::string::npos) {
        route.server = authority.substr(0, colon);
        const std::string digits = authority.substr(colon + 1);
        // Port 0 marks an unusable port. At most five digits reach stoi, so the value cannot
        // exceed 99999 and overflow an int; the test after it turns 65536 to 99999 into 0 as well.
        route.port = 0;
        if (!digits.empty() && digits.size() <= 5 && digits.find_first_not_of("0123456789") == std::string::npos)
            route.port = std::stoi(digits);
        if (route.port > 65535) route.port = 0;
        // The default port is left out of the Host header: "host:80/a" sends "host", while
        // "host:8080/a" keeps "host:8080".
        if (route.port == 80) route.host_header = route.server;
    }
    return route;
}

// Three bytes become four characters of six bits each; a rest of one or two bytes is padded with
// "=". "Man" gives "TWFu", "Ma" gives "TWE=" and "M" gives "TQ==". acc is copied in front
// unencoded and does not affect the padding.
std::string base64_encode(const std::string& text, const std::string& acc) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out = acc;
    std::size_t i = 0;
    for (; i + 3 <= text.size(); i += 3) {
        // Without the casts to unsigned char, a byte from 0x80 up could be negative where char is
        // signed and would spoil the bits of its neighbours.
        const unsigned v = static_cast<unsigned char>(text[i]) << 16 | static_cast<unsigned char>(text[i + 1]) << 8 |
                           static_cast<unsigned char>(text[i + 2]);
        for (int shift : {18, 12, 6, 0}) out.push_back(alphabet[(v >> shift) & 63]);
    }
    if (const std::size_t rest = text.size() - i; rest > 0) {
        unsigned v = static_cast<unsigned char>(text[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(text[i + 1]) << 8;
        out.push_back(alphabet[(v >> 18) & 63]);
        out.push_back(alphabet[(v >> 12) & 63]);
        out.push_back(rest == 2 ? alphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

// The first covering row wins, so the order of track_authen_ matters. An empty result also has a
// meaning later: on a 401, handle_http_response asks for a password when the request had no
// headers, and otherwise forgets the credentials.
std::vector<http::header> authorization_headers(const std::string& url) {
    for (const track_authen_row& r : track_authen_)
        if (credentials_cover(r.url, url))
            return {{"Authorization", "Basic " + base64_encode(r.user + ":" + r.password)}};
    return {};
}

void http_get(const std::string& server, int port, const std::string& uri, const std::string& url,
              const std::string& extra, int flag, int mode, int redirects, const std::string& host_header,
              const std::string& origin) {
    const std::vector<int> settings = http_settings();
    http::request request;
    request.uri = uri;
    request.host = host_header;
    request.major = settings[1];
    request.minor = settings[2];
    request.headers = authorization_headers(url);
    post_ticker_message(-3, 0, downloading_text(), 0);
    // The redirection count, the document and the deadline are not compared. A repeated request
    // leaves the pending row as it was, so asking again does not extend its time.
    const bool pending = track_request_.find_first_if([&](const track_request_row& r) {
        return r.request == request && r.server == server && r.port == port && r.url == url && r.extra == extra &&
               r.flag == flag && r.mode == mode && r.origin == origin;
    }) != track_request_.npos;
    if (pending) return;
    const std::int64_t timeout_ms = std::int64_t{http_timeout_seconds(settings[7])} * 1000;
    const std::optional<current_file> document = current_file_name();
    // The values follow the member order of track_request_row. The 0 after the deadline holds the
    // place of client_id until the client returns the real one.
    track_request_row row{request, url,  extra, flag, mode, now_ms() + timeout_ms, 0, server, port, redirects,
                          document ? document->full_name : std::string(), origin};
    row.client_id = http::send({server, port, archive_folder(), timeout_ms, notify_frame}, request);
    track_request_.push_front(std::move(row));
}

bool fetch_url(const std::string& url, const std::string& extra, int flag, int mode, int redirects,
               const std::string& origin) {
    if (mode == fetch_mode::linked_file) {
        // A linked file is kept under the address the document names; one that failed for this
        // document is not asked again at every paint.
        if (!archive_file_path(origin.empty() ? url : origin) || linked_fetch_held(origin.empty() ? url : origin))
            return false;
    }
    // The result is not tested: a folder that cannot be made does not stop the request.
    ensure_archive_folder();
    const std::optional<int> rule = archive_rule();
    if (mode == fetch_mode::workflow || mode == fetch_mode::document) {
        const std::optional<std::string> file = archive_file_path(url);
        // An address the archive cannot name could not be stored: it is not fetched.
        if (!file) return false;
        // Linked files are not looked up here or below, so for them this function goes on to a
        // request whatever the rule says.
        if (rule && archive_copy_is_fresh(*rule, *file)) {
            open_downloaded_file(std::string(file_extension(*file)), *file, extra, flag, mode);
            return true;
        }
    }
    if (mode == fetch_mode::server && rule) {
        if (std::optional<std::string> file = fresh_server_copy(url, *rule)) {
            run_object_action(action_code::open_file, 0, *file);
            return true;
        }
    }
    std::optional<request_route> route = route_for(url);
    if (!route) return false;
    // The request carries the origin's host in its Host header, also through a proxy.
    http_get(route->server, route->port, route->uri, url, extra, flag, mode, redirects, route->host_header, origin);
    return true;
}

void search_web(const std::string& text) {
    const std::string engine = regi_get_str("SearchEngine");
    // Only the first "%s" is replaced; a second one would stay in the address as it is.
    const std::size_t place = engine.find("%s");
    if (engine.empty() || place == std::string::npos) {
        // No engine is preset: the program names no outside server the user did not choose.
        seams::user_output.error_box("Search Engine URL empty or does not contain %s. See Option|Internet", "Search Engine");
        return;
    }
    std::string url = engine;
    url.replace(place, 2, encode_server_text(text, "+"));
    run_object_action(action_code::open_file, 0, url);
}

// A call handles at most one expired request, the newest, and returns its address although its row
// is gone; others that expired wait for the next call. With nothing expired, the table still holds
// a row, so reading the first one is valid.
std::optional<std::string> check_http_timeout() {
    if (track_request_.empty()) return std::nullopt;
    const std::int64_t now = now_ms();
    std::optional<track_request_row> expired;
    for (auto h = track_request_.first(); h != track_request_.npos; h = track_request_.next(h))
        if (track_request_[h].deadline_ms <= now) {
            // A copy is needed, because the row is taken out of the table before it is reported.
            expired = track_request_[h];
            break;
        }
    if (expired) {
        http::cancel(expired->client_id);
        // The row must be gone before the report: after_web_answer holds back the linked-file
        // reports while a linked request is still in the table.
        take_pending_request(expired->client_id);
        report_http_timeout(*expired);
        return expired->url;
    }
    return track_request_[track_request_.first()].url;
}

// Also called when the client itself answers with timed_out; in both cases the caller has already
// taken the row out. The failure is noted before after_web_answer, so that it can be among the
// reports shown there.
void report_http_timeout(const track_request_row& row) {
    post_ticker_message(-3, 0, "                      HTTP timeout...", 0);
    hooks::shell.show_status_text("HTTP timeout");
    if (row.mode == fetch_mode::linked_file) note_linked_failure(row, "Loading %s", http::error::timed_out);
    after_web_answer();
}

bool stop_download() {
    if (track_request_.empty()) return false;
    for (const track_request_row& r : track_request_) http::cancel(r.client_id);
    track_request_.clear();
    // Requests waiting for a password are no longer in the table; if their questions stayed, an
    // answer would send them again.
    clear_password_questions();
    post_ticker_message(-3, 0, "           Stopped", 0);
    hooks::shell.show_status_text(" ");
    return true;
}

// The client's id is the key because two pending rows may share an address. Finding none is normal
// for a late answer after Stop or a time-out, and handle_http_answer then drops it.
std::optional<track_request_row> take_pending_request(std::uint64_t client_id) {
    const auto h = track_request_.find_first_if([&](const track_request_row& r) { return r.client_id == client_id; });
    if (h == track_request_.npos) return std::nullopt;
    return track_request_.take(h);
}

void clear_web_requests() {
    for (const track_request_row& r : track_request_) http::cancel(r.client_id);
    track_request_.clear();
    clear_web_answers();
    // Answers that finished before the cancelling may still be queued in the client; they are
    // taken and discarded until none is left.
    while (http::take_answer()) {
    }
}

}  // namespace mdr
