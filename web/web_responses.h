// What the web brings back: the notice at the frame, error answers, the status codes, the
// storing of bodies in the web archive and the opening of what was stored.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/http/http_client.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

struct track_request_row;

// The reason text of a status code; "" for a code without one.
std::string error_reason_text(int code);

// Handles the client's socket notice at the frame: the next finished answer.
void http_socket_event();

// One answer of the client.
void handle_http_answer(http::answer& a);

// One whole response to the pending request row (already taken out of the table).
void handle_http_response(track_request_row& row, http::response& r);

// Opens a downloaded or archived file: a ".mdr" as the current document (then centred on the
// Object extra on level flag, unless extra is "" and flag 1); anything else only redraws.
void open_downloaded_file(const std::string& ext, const std::string& file, const std::string& extra, int flag,
                          int mode);

// The extension of a response's content type (type and subtype lower-cased): one of a fixed
// list of harmless kinds, else ".txt".
std::string content_type_extension(const std::string& type, const std::string& subtype, int mode);

// Every extension a server answer may be stored under, ".txt" among them.
std::vector<std::string> stored_extensions();

// True when a linked file's address is not to be asked for now: its fetch failed for the
// current document (or its password question was cancelled there), which holds until another
// document is opened, or it waits for its password question.
bool linked_fetch_held(const std::string& address);

// Remembers that the linked file of row failed, and keeps the report (format and number as
// report_error takes them, the address as its argument) for the one message that follows
// the last answer of the burst; nothing is kept for a row of another document.
void note_linked_failure(const track_request_row& row, const std::string& format, int error_number);

// What follows each answer, time-out or Stop: the failures of linked files, reported together
// after the next paint once none of them is pending, and the next password question.
void after_web_answer();

// Drops the password questions not yet asked (Stop).
void clear_password_questions();

// Forgets the failures, the cancelled questions and the reports kept (tests, new start).
void clear_web_answers();

// The address a Location value leads to, without "http://": an absolute "http://" address,
// a "//host/path" one, or a path on url's own host. None for any other scheme.
std::optional<std::string> redirect_target(const std::string& location, const std::string& url);

}  // namespace mdr
