// The answers of the web: each is matched to its pending request by the client's id, and a
// body is stored in the archive (or the server folder) byte for byte before it is opened.
#include "shell/state/change_marks.h"
#include "web/web_responses.h"

#include <algorithm>
#include <functional>

#include "compute/object_actions.h"
#include "controls/ticker_messages.h"
#include "document/action_codes.h"
#include "files/file_state.h"
#include "files/open_by_kind.h"
#include "files/paths.h"
#include "platform/error.h"
#include "platform/files/atomic_file.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"
#include "shell/util/strings.h"
#include "textwin/hypertext_window.h"
#include "viewport/invalidation.h"
#include "web/internet_settings.h"
#include "web/open_from_web.h"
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

std::string current_document() {
    const std::optional<current_file> cur = current_file_name();
    return cur ? cur->full_name : std::string();
}

// The address a linked file's document names: where its answer is kept.
std::string link_address(const track_request_row& row) { return row.origin.empty() ? row.url : row.origin; }

// What the web's answers leave for the current document: the linked files that failed, the
// servers whose password question was cancelled, and the reports still to be shown.
std::string failures_document_;
std::vector<std::string> failed_links_;       // addresses
std::vector<std::string> cancelled_servers_;
std::vector<error_report> link_reports_;

// The failures belong to one document: another one starts them afresh, as the once-only
// reports of missing files do.
void follow_current_document() {
    const std::string doc = current_document();
    if (doc == failures_document_) return;
    failures_document_ = doc;
    failed_links_.clear();
    cancelled_servers_.clear();
    link_reports_.clear();
}

// One password question per server and document, asked after the event once the server has
// answered every request of the burst; the requests it refused wait for it.
struct password_question {
    std::string document;
    std::string server;
    std::vector<track_request_row> waiting;
};
std::vector<password_question> questions_;
bool asking_ = false;
bool ask_posted_ = false;

bool request_pending_to(const std::string& server) {
    return track_request_.find_first_if([&](const track_request_row& r) { return host_of(r.url) == server; }) !=
           track_request_.npos;
}

// The address the credentials are asked for: the one refused, or the folder that holds every
// address refused, so that one answer covers them all.
std::string protected_area(const std::vector<track_request_row>& waiting) {
    std::string common = waiting.front().url;
    for (const track_request_row& r : waiting) {
        std::size_t n = 0;
        while (n < common.size() && n < r.url.size() && common[n] == r.url[n]) ++n;
        common.resize(n);
    }
    if (common == waiting.front().url) return common;
    const std::size_t slash = common.rfind('/');
    return slash == std::string::npos ? host_of(waiting.front().url) : common.substr(0, slash + 1);
}

void ask_waiting_password();

void post_password_question() {
    if (ask_posted_ || questions_.empty()) return;
    ask_posted_ = true;
    gui::post_call([] {
        ask_posted_ = false;
        ask_waiting_password();
    });
}

void ask_waiting_password() {
    // The open question asks the next one when it ends.
    if (asking_) return;
    const auto ready = std::find_if(questions_.begin(), questions_.end(),
                                    [](const password_question& q) { return !request_pending_to(q.server); });
    // A server still answering is asked once its last answer is in.
    if (ready == questions_.end()) return;
    const std::string document = ready->document;
    const std::string server = ready->server;
    const std::string area = protected_area(ready->waiting);
    asking_ = true;
    const std::optional<window_id> frame = only_window(main_inst_);
    const bool typed = ask_url_password(area, frame.value_or(no_window));
    asking_ = false;
    // Requests refused while it was open joined it: they go with its answer.
    const auto same = std::find_if(questions_.begin(), questions_.end(), [&](const password_question& q) {
        return q.document == document && q.server == server;
    });
    if (same != questions_.end()) {
        std::vector<track_request_row> waiting = std::move(same->waiting);
        questions_.erase(same);
        if (typed) {
            for (const track_request_row& r : waiting) fetch_url(r.url, r.extra, r.flag, r.mode, 0, r.origin);
        } else {
            // A Cancel holds for the document's pictures; the user's own requests ask again.
            follow_current_document();
            if (document == failures_document_) {
                cancelled_servers_.push_back(server);
                for (const track_request_row& r : waiting)
                    if (r.mode == fetch_mode::linked_file) failed_links_.push_back(link_address(r));
            }
        }
    }
    post_password_question();
}

// A 401 to a request that carried no credentials: the request waits for the question.
void wait_for_password(const track_request_row& row) {
    const std::string server = host_of(row.url);
    if (row.mode == fetch_mode::linked_file) {
        follow_current_document();
        if (row.document != failures_document_) return;
        if (std::find(cancelled_servers_.begin(), cancelled_servers_.end(), server) != cancelled_servers_.end()) {
            failed_links_.push_back(link_address(row));
            return;
        }
    }
    auto q = std::find_if(questions_.begin(), questions_.end(), [&](const password_question& p) {
        return p.document == row.document && p.server == server;
    });
    if (q == questions_.end()) {
        questions_.push_back(password_question{row.document, server, {}});
        q = std::prev(questions_.end());
    }
    const bool known = std::any_of(q->waiting.begin(), q->waiting.end(), [&](const track_request_row& r) {
        return r.url == row.url && r.mode == row.mode && r.extra == row.extra && r.flag == row.flag && r.origin == row.origin;
    });
    if (!known) q->waiting.push_back(row);
}

// A message about an answer is shown after the event that brought it.
void show_later(std::function<void()> show) { gui::post_call(std::move(show)); }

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
    std::string text = r.body.read(max_message_bytes);
    if (const std::size_t zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
    show_later([status, text = std::move(text)] {
        const std::string question =
            "OK response with Status " + std::to_string(status) + "\n" + error_reason_text(status) + ".\nSee details?";
        if (gui::message_box(question, "HTTP Response", gui::box_icon::question, gui::box_buttons::yes_no) !=
            gui::box_answer::yes)
            return;
        const std::optional<std::string> file = user_data_file("http_msg.txt");
        if (!file || !ensure_folder(file->substr(0, file->rfind('/') + 1))) return;
        try {
            // Private, as every file the web brings.
            atomic_file out(*file);
            out.write(text);
            out.commit(0600);
        } catch (const numbered_error& e) {
            report_error("Saving %s", *file, e.number());
            return;
        }
        open_hypertext_window(0, *file, text_kind::text_file, true);
    });
}

// The format of a linked file's report for a status that brought no file.
std::string status_failure(int status) {
    std::string text = "Loading %s: Status " + std::to_string(status);
    if (const std::string reason = error_reason_text(status); !reason.empty()) text += ", " + reason;
    return text;
}

void follow_redirect(track_request_row& row, http::response& r) {
    const std::optional<std::string> location = http::header_value(r, "Location");
    const bool linked = row.mode == fetch_mode::linked_file;
    if (!location) {
        if (linked) note_linked_failure(row, status_failure(r.status), 0);
        return;
    }
    if (row.redirects >= max_redirects) {
        if (linked) note_linked_failure(row, "Loading %s: too many redirections", 0);
        else show_later([url = row.url] { seams::user_output.error_box("Too many redirections from http://" + url, "HTTP"); });
        return;
    }
    const std::optional<std::string> target = redirect_target(*location, row.url);
    const std::string origin = linked ? link_address(row) : std::string();
    if (target && fetch_url(*target, row.extra, row.flag, row.mode, row.redirects + 1, origin)) return;
    if (linked) note_linked_failure(row, "Loading %s: redirected where it is not followed", 0);
    else show_later([where = *location] { seams::user_output.error_box("Redirection to " + where + " is not followed", "HTTP"); });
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
    // A file a document names is only kept: a picture that names a document opens nothing.
    if (ext == ".mdr" && mode != fetch_mode::linked_file) {
        open_file_by_extension(file, ".mdr", 0);
        if (!extra.empty() || flag != 1) center_on_object_id(extra, flag);
        return;
    }
    mark_view_changed();
}

void handle_http_response(track_request_row& row, http::response& r) {
    const int status = r.status;
    const bool linked = row.mode == fetch_mode::linked_file;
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
        const std::optional<std::string> file = archive_file_path(linked ? link_address(row) : row.url);
        if (!file || !store_body(r, *file)) return;
        download_completed();
        // The list of the archive, if it is shown, holds what just came, and its total counts it.
        refresh_open_from_web();
        open_downloaded_file(std::string(file_extension(*file)), *file, row.extra, row.flag, row.mode);
        return;
    }
    if (status == 301 || status == 302) {
        follow_redirect(row, r);
        return;
    }
    if (status == 401) {
        // Credentials that went with the request were refused: they are forgotten, so that the
        // next attempt asks again; a request without any waits for the password question.
        if (!row.request.headers.empty()) {
            track_authen_.erase_if([&](const track_authen_row& a) { return credentials_cover(a.url, row.url); });
            if (linked) note_linked_failure(row, "Loading %s: Authorization failed", 0);
            else show_later([] { seams::user_output.error_box("Authorization failed", "HTTP"); });
            return;
        }
        wait_for_password(row);
        return;
    }
    if (linked) {
        note_linked_failure(row, status_failure(status), 0);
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
        if (row->mode == fetch_mode::linked_file) note_linked_failure(*row, "Loading %s", a.error);
        else show_later([host = host_of(row->url), number = a.error] { report_error("HTTP call: %s", host, number); });
        return;
    }
    handle_http_response(*row, *a.reply);
}

void http_socket_event() {
    std::optional<http::answer> a = http::take_answer();
    if (!a) return;
    handle_http_answer(*a);
    after_web_answer();
}

bool linked_fetch_held(const std::string& address) {
    follow_current_document();
    if (std::find(failed_links_.begin(), failed_links_.end(), address) != failed_links_.end()) return true;
    return std::any_of(questions_.begin(), questions_.end(), [&](const password_question& q) {
        return q.document == failures_document_ &&
               std::any_of(q.waiting.begin(), q.waiting.end(),
                           [&](const track_request_row& r) { return link_address(r) == address; });
    });
}

void note_linked_failure(const track_request_row& row, const std::string& format, int error_number) {
    follow_current_document();
    if (row.document != failures_document_) return;
    const std::string address = link_address(row);
    failed_links_.push_back(address);
    link_reports_.push_back({format, "http://" + address, error_number});
}

void after_web_answer() {
    follow_current_document();
    const bool linked_pending = track_request_.find_first_if([](const track_request_row& r) {
        return r.mode == fetch_mode::linked_file;
    }) != track_request_.npos;
    if (!link_reports_.empty() && !linked_pending) {
        // Shown with what the paint finds missing, in one message after it, once per document.
        {
            const reports_held hold;
            report_errors(link_reports_);
        }
        link_reports_.clear();
        mark_view_changed();
    }
    post_password_question();
}

void clear_password_questions() { questions_.clear(); }

void clear_web_answers() {
    failures_document_.clear();
    failed_links_.clear();
    cancelled_servers_.clear();
    link_reports_.clear();
    questions_.clear();
    asking_ = false;
    ask_posted_ = false;
}

}  // namespace mdr
