// The answer reader's state machine. Lines end at LF (a CR before it is dropped), as the
// HTTP rules let a recipient read them; a header line is then held to the field grammar, so
// that a bare LF inside a server's value cannot make a header of its own.
#include "platform/http/response_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace mdr::http {

namespace {

// Parses "HTTP/<d>.<d> <3 digits>[ <reason>]".
bool parse_status_line(std::string_view line, response& r) {
    if (!line.starts_with("HTTP/") || line.size() < 12) return false;
    if (!std::isdigit(static_cast<unsigned char>(line[5])) || line[6] != '.' ||
        !std::isdigit(static_cast<unsigned char>(line[7])) || line[8] != ' ')
        return false;
    r.major = line[5] - '0';
    r.minor = line[7] - '0';
    int status = 0;
    for (std::size_t i = 9; i < 12; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(line[i]))) return false;
        status = status * 10 + (line[i] - '0');
    }
    if (status < 100) return false;
    if (line.size() > 12 && line[12] != ' ') return false;
    r.status = status;
    r.reason = line.size() > 13 ? std::string(line.substr(13)) : std::string();
    return true;
}

std::string trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

// A field name is a token: letters, digits and these marks, nothing else (no blank before
// the colon, no control character).
bool is_token(std::string_view name) {
    constexpr std::string_view marks = "!#$%&'*+-.^_`|~";
    return !name.empty() && std::all_of(name.begin(), name.end(), [&](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || marks.find(c) != std::string_view::npos;
    });
}

// A CR or NUL left inside a value is no part of it: each becomes a blank.
std::string clean_value(std::string_view value) {
    std::string out = trimmed(value);
    for (char& c : out)
        if (c == '\r' || c == '\0') c = ' ';
    return out;
}

}  // namespace

bool response_reader::take_line(const char*& p, const char* end, std::size_t cap) {
    while (p < end) {
        const char ch = *p++;
        ++header_bytes_;
        if (header_bytes_ > cap) return false;
        if (ch == '\n') {
            if (!line_.empty() && line_.back() == '\r') line_.pop_back();
            return true;
        }
        line_.push_back(ch);
    }
    return false;
}

// One line of the header section other than the blank one that ends it.
int response_reader::header_line(std::string& line) {
    if (line.front() == ' ' || line.front() == '\t') {
        // A folded line continues the value before it, joined by a blank; one with nothing
        // before it is malformed.
        if (reply_.headers.empty()) return error::bad_status_line;
        std::string& value = reply_.headers.back().value;
        const std::string more = clean_value(line);
        if (!more.empty()) value += value.empty() ? more : " " + more;
        return 0;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || !is_token(std::string_view(line).substr(0, colon))) return error::bad_status_line;
    reply_.headers.push_back({line.substr(0, colon), clean_value(std::string_view(line).substr(colon + 1))});
    return 0;
}

int response_reader::start_body() {
    const int s = reply_.status;
    if (s == 204 || s == 304) {
        at_ = stage::done;
        return 0;
    }
    std::optional<std::string> coding = header_value(reply_, "Transfer-Encoding");
    if (coding && !coding->empty() && *coding != "identity") {
        std::string lower = *coding;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (lower != "chunked") return error::bad_body_framing;
        at_ = stage::chunk_size;
        return 0;
    }
    if (std::optional<std::string> length = header_value(reply_, "Content-Length")) {
        std::int64_t n = -1;
        const char* end = length->data() + length->size();
        auto [p, ec] = std::from_chars(length->data(), end, n);
        if (ec != std::errc() || p != end || n < 0 || length->empty()) return error::bad_body_framing;
        if (n > max_body_bytes) return error::body_too_large;
        remaining_ = n;
        at_ = n == 0 ? stage::done : stage::length_body;
        return 0;
    }
    at_ = stage::close_body;
    return 0;
}

int response_reader::write_body(const char* data, std::size_t size, const body_writer& write) {
    if (size == 0) return 0;
    if (reply_.body_size + static_cast<std::int64_t>(size) > max_body_bytes) return error::body_too_large;
    if (const int e = write(data, size)) return e;
    reply_.body_size += static_cast<std::int64_t>(size);
    return 0;
}

int response_reader::feed(const char* p, const char* end, const body_writer& write) {
    if (failed_) return failed_;
    auto fail = [this](int e) { return failed_ = e; };
    while (p < end && at_ != stage::done) {
        switch (at_) {
            case stage::status:
            case stage::headers:
            case stage::trailers: {
                if (!take_line(p, end, max_header_bytes)) {
                    if (header_bytes_ > max_header_bytes) return fail(error::headers_too_large);
                    return 0;
                }
                std::string line = std::move(line_);
                line_.clear();
                if (at_ == stage::status) {
                    if (!parse_status_line(line, reply_)) return fail(error::bad_status_line);
                    at_ = stage::headers;
                } else if (line.empty()) {
                    if (at_ == stage::trailers) {
                        at_ = stage::done;
                    } else if (reply_.status < 200) {
                        // An interim answer (100 Continue): the real one follows.
                        reply_.headers.clear();
                        at_ = stage::status;
                    } else if (const int e = start_body()) {
                        return fail(e);
                    }
                } else if (at_ == stage::headers) {
                    if (const int e = header_line(line)) return fail(e);
                }
                break;
            }
            case stage::length_body:
            case stage::chunk_data: {
                const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(remaining_, end - p));
                if (const int e = write_body(p, n, write)) return fail(e);
                p += n;
                remaining_ -= static_cast<std::int64_t>(n);
                if (remaining_ == 0) at_ = at_ == stage::length_body ? stage::done : stage::chunk_end;
                break;
            }
            case stage::chunk_size:
            case stage::chunk_end: {
                // A chunk's size line is short; 1 KiB allows any extension a sane server adds.
                const std::size_t saved = header_bytes_;
                header_bytes_ = line_.size();
                const bool whole = take_line(p, end, 1024);
                const bool too_long = header_bytes_ > 1024;
                header_bytes_ = saved;
                if (too_long) return fail(error::bad_body_framing);
                if (!whole) return 0;
                std::string line = std::move(line_);
                line_.clear();
                if (at_ == stage::chunk_end) {
                    if (!line.empty()) return fail(error::bad_body_framing);
                    at_ = stage::chunk_size;
                    break;
                }
                const std::size_t stop = line.find_first_of("; \t");
                const std::string digits = line.substr(0, stop);
                std::int64_t size = -1;
                auto [q, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), size, 16);
                if (digits.empty() || ec != std::errc() || q != digits.data() + digits.size() || size < 0)
                    return fail(error::bad_body_framing);
                if (size > max_body_bytes - reply_.body_size) return fail(error::body_too_large);
                remaining_ = size;
                at_ = size == 0 ? stage::trailers : stage::chunk_data;
                break;
            }
            case stage::close_body:
                if (const int e = write_body(p, static_cast<std::size_t>(end - p), write)) return fail(e);
                p = end;
                break;
            case stage::done: break;
        }
    }
    return 0;
}

int response_reader::close() const {
    if (failed_) return failed_;
    if (at_ == stage::done || at_ == stage::close_body) return 0;
    // Not one byte of an answer: the server took the connection and closed it.
    if (at_ == stage::status && header_bytes_ == 0) return error::closed_without_answer;
    return error::cut_short;
}

}  // namespace mdr::http
