// The answers of the web: each is matched to its pending request by the client's id, and a
// body is stored in the archive (or the server folder) byte for byte before it is opened.
#include "web/web_responses.h"

#include <algorithm>

#include "compute/object_actions.h"
#include "document/action_codes.h"
#include "files/open_by_kind.h"
#include "files/paths.h"
#include "platform/error.h"
#include "platform/gui/message_box.h"
#include "shell/error_reporter.h"
#include "shell/file_utils.h"
#include "shell/hooks.h"
#include "shell/state_tables.h"
#include "shell/strings.h"
#include "textwin/hypertext_window.h"
#include "controls/ticker_messages.h"
#include "viewport/invalidation.h"
#include "web/internet_settings.h"
#include "web/web_archive.h"
#include "web/web_requests.h"

namespace mdr {

namespace {

struct err_text_row {
    int code;
    const char* text;
};

// Reason texts of the status codes, in code order.
constexpr err_text_row status_reasons_[] = {
    {305, "Must use proxy"},
    {400, "Request has syntax error"},
    {401, "Unauthorized"},
    {402, "Payment required"},
    {403, "Forbidden"},
    {404, "File not found"},
    {406, "Not acceptable format"},
    {407, "Proxy authentication required"},
    {408, "Request time-out"},
    {409, "Conflicting request"},
    {410, "URI not exists"},
    {411, "Content-length header required"},
    {412, "Preconditon failed"},
    {414, "URI too long"},
    {415, "Unsupported media type"},
    {500, "Internal server error"},
    {502, "Bad gateway"},
    {503, "Service unavailable"},
    {504, "Gateway time-out"},
    {505, "HTTP version not supported"},
};
static_assert(std::size(status_reasons_) == 20, "a reason text without a row");

// What a server's "http_msg.txt" may hold: the start of a long error page is enough.
constexpr std::size_t max_message_bytes = 1024 * 1024;

std::string trimmed(std::string text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.erase(0, 1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

std::string host_of(const std::string& url) { return url.substr(0, url.find('/')); }

void download_completed() { post_ticker_message(-3, 0, "         Download completed", 0); }

// Stores the body under file; false, after the error, when it cannot be.
bool store_body(http::response& r, const std::string& file) {
    try {
        r.body.keep_as(file);
        return true;
    } catch (const numbered_error& e) {
        report_error("Saving %s", file, e.number());
        return false;
    }
}

void show_server_message(int status, http::response& r) {
    const std::string reason = error_reason_text(status);
    const std::string question = "OK response with Status " + std::to_string(status) + "\n" + reason + ".\nSee details?";
    if (gui::message_box(question, "HTTP Response", gui::box_icon::question, gui::box_buttons::yes_no) !=
        gui::box_answer::yes)
        return;
    std::string text = r.body.read(max_message_bytes);
    if (const std::size_t zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
    const std::optional<std::string> file = user_data_file("http_msg.txt");
    if (!file || !ensure_folder(file->substr(0, file->rfind('/') + 1))) return;
    try {
        write_text_file(*file, text);
    } catch (const numbered_error& e) {
        report_error("Saving %s", *file, e.number());
        return;
    }
    open_hypertext_window(0, *file, text_kind::text_file, true);
}

void follow_redirect(track_request_row& row, http::response& r) {
    const std::optional<std::string> location = http::header_value(r, "Location");
    if (!location) return;
    if (row.redirects >= max_redirects) {
        hooks::shell.error_box("Too many redirections from http://" + row.url, "HTTP");
        return;
    }
    const std::optional<std::string> target = redirect_target(*location, row.url);
    if (!target || !fetch_url(*target, row.extra, row.flag, row.mode, row.redirects + 1))
        hooks::shell.error_box("Redirection to " + *location + " is not followed", "HTTP");
}

}  // namespace

std::string error_reason_text(int code) {
    for (const err_text_row& r : status_reasons_)
        if (r.code == code) return r.text;
    return "";
}

namespace {

// The kinds an answer may be stored as; whatever else a server names is kept as text, so
// that nothing it sends is opened as a program.
constexpr std::pair<std::string_view, std::string_view> stored_kinds_[] = {
    {"text/mindara", ".mdr"},    {"text/html", ".htm"},  {"text/richtext", ".rtf"}, {"text/rtf", ".rtf"},
    {"text/plain", ".txt"},      {"application/pdf", ".pdf"}, {"application/rtf", ".rtf"}, {"image/gif", ".gif"},
    {"image/png", ".png"},       {"image/jpeg", ".jpg"}, {"image/jpg", ".jpg"},     {"image/bmp", ".bmp"},
    {"image/tiff", ".tif"},
};

}  // namespace

std::string content_type_extension(const std::string& type, const std::string& subtype, int) {
    const std::string both = type + "/" + subtype;
    for (const auto& [name, ext] : stored_kinds_)
        if (both == name) return std::string(ext);
    return ".txt";
}

std::vector<std::string> stored_extensions() {
    std::vector<std::string> out;
    for (const auto& [name, ext] : stored_kinds_)
        if (std::find(out.begin(), out.end(), ext) == out.end()) out.emplace_back(ext);
    return out;
}

std::optional<std::string> redirect_target(const std::string& location, const std::string& url) {
    std::string rest;
    if (ascii_lower(location.substr(0, 7)) == "http://") rest = location.substr(7);
    else if (location.starts_with("//")) rest = location;
    else if (location.starts_with("/")) return host_of(url) + location;
    else return std::nullopt;
    while (rest.starts_with("/")) rest.erase(0, 1);
    if (rest.empty()) return std::nullopt;
    return rest;
}

void open_downloaded_file(const std::string& ext, const std::string& file, const std::string& extra, int flag,
                          int mode) {
    (void)mode;
    if (ext == ".mdr") {
        open_file_by_extension(file, ".mdr", 0);
        if (!extra.empty() || flag != 1) center_on_object_id(extra, flag);
        return;
    }
    redraw_view();
}

void handle_http_response(track_request_row& row, http::response& r) {
    const int status = r.status;
    if (status == 200 && row.mode == fetch_mode::server) {
        const std::optional<std::string> content = http::header_value(r, "Content-Type");
        if (!content) return;
        const std::string media = ascii_lower(trimmed(content->substr(0, content->find(';'))));
        const std::size_t slash = media.find('/');
        const std::string type = slash == std::string::npos ? media : media.substr(0, slash);
        const std::string subtype = slash == std::string::npos ? "" : media.substr(slash + 1);
        const std::optional<std::string> file =
            server_archive_file_name(row.url, content_type_extension(type, subtype, row.mode));
        if (!file || !store_body(r, *file)) return;
        download_completed();
        run_object_action(action_code::open_file, 0, *file);
        return;
    }
    if (status == 200) {
        const std::optional<std::string> file = archive_file_path(row.url);
        if (!file || !store_body(r, *file)) return;
        download_completed();
        open_downloaded_file(std::string(file_extension(*file)), *file, row.extra, row.flag, row.mode);
        return;
    }
    if (status == 301 || status == 302) {
        follow_redirect(row, r);
        return;
    }
    if (status == 401) {
        const bool typed = track_authen_.find_first_if([&](const track_authen_row& a) { return a.url == row.url; }) !=
                           track_authen_.npos;
        if (!typed) {
            const std::optional<window_id> frame = only_window(main_inst_);
            if (ask_url_password(row.url, frame.value_or(no_window))) fetch_url(row.url, row.extra, row.flag, row.mode);
            return;
        }
        hooks::shell.error_box("Authorization failed", "HTTP");
        forget_credentials(row.url);
        return;
    }
    show_server_message(status, r);
}

void handle_http_answer(http::answer& a) {
    std::optional<track_request_row> row = take_pending_request(a.id);
    // A request stopped or timed out is forgotten: its late answer is dropped.
    if (!row) return;
    if (a.error == http::error::timed_out) {
        report_http_timeout(*row);
        return;
    }
    // Only a stored file completes a download; a redirection or a password retry says
    // "Downloading..." again when it asks anew.
    if (a.error != 0 || !a.reply || a.reply->status != 200) post_ticker_message(-3, 0, "         Download failed", 0);
    if (a.error != 0 || !a.reply) {
        report_error("HTTP call: %s", host_of(row->url), a.error);
        return;
    }
    handle_http_response(*row, *a.reply);
}

void http_socket_event() {
    std::optional<http::answer> a = http::take_answer();
    if (!a) return;
    handle_http_answer(*a);
}

}  // namespace mdr
