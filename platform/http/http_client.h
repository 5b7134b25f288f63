// The program's HTTP/1.x client: one GET request per connection ("Connection: close"), sent
// and read asynchronously on a non-blocking TCP socket, its body streamed into a private file
// of a folder the caller names. Each finished request becomes an answer that the caller
// takes after a notice; nothing runs on another thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mdr::http {

struct header {
    std::string name;
    std::string value;
    friend bool operator==(const header&, const header&) = default;
};

// What is sent: "<method> <uri> HTTP/<major>.<minor>", then Host, the headers given and
// "Connection: close". Two requests are equal field by field.
struct request {
    std::string method = "GET";
    std::string uri;
    int major = 1;
    int minor = 0;
    std::vector<header> headers;
    std::string host;  // the Host header; empty: the server's host and port
    friend bool operator==(const request&, const request&) = default;
};

// Caps on what a server may send: the status line and headers together, and the body.
constexpr std::size_t max_header_bytes = 64 * 1024;
constexpr std::int64_t max_body_bytes = std::int64_t{256} * 1024 * 1024;

// Error numbers of a request that got no whole answer.
namespace error {
constexpr int host_not_found = 12001;
constexpr int connection_failed = 12002;  // refused, reset, or the network is unreachable
constexpr int bad_status_line = 12003;
constexpr int headers_too_large = 12004;
constexpr int bad_body_framing = 12005;  // a bad chunk or Content-Length
constexpr int body_too_large = 12006;
constexpr int cut_short = 12007;         // the connection closed before the body was whole
constexpr int bad_request = 12008;       // a host or URI that cannot be sent as it is
constexpr int timed_out = 12009;
constexpr int closed_without_answer = 12010;  // the server took the connection and closed it
}  // namespace error

// The body of a response, kept in a private file (mode 0600) of the folder named at send.
// The file is removed with its last holder unless keep_as moved it.
class body_file {
public:
    body_file() = default;
    explicit body_file(std::string path) : path_(std::move(path)) {}
    ~body_file();
    body_file(body_file&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
    body_file& operator=(body_file&& other) noexcept;
    body_file(const body_file&) = delete;
    body_file& operator=(const body_file&) = delete;

    const std::string& path() const { return path_; }
    // At most limit bytes from the start; empty when there is no body.
    std::string read(std::size_t limit) const;
    // Renames the body over target, a name in the same folder: the name itself is replaced,
    // never a file a link there points to. Raises numbered_error 7000 + errno on failure.
    void keep_as(const std::string& target);

private:
    std::string path_;
};

struct response {
    int major = 1;
    int minor = 0;
    int status = 0;
    std::string reason;
    std::vector<header> headers;
    std::int64_t body_size = 0;
    body_file body;
};

// The first header of that name (compared without case), its value trimmed of blanks.
std::optional<std::string> header_value(const response& r, std::string_view name);

// One finished request: the response, or the error number when none came whole.
struct answer {
    std::uint64_t id = 0;
    int error = 0;
    std::optional<response> reply;
};

// Where and how one request goes. notify runs (from the event loop) each time an answer
// is ready to be taken; timeout_ms 0 waits for ever.
struct target {
    std::string host;
    int port = 80;
    std::string body_folder;
    std::int64_t timeout_ms = 0;
    std::function<void()> notify;
};

// Starts the request and returns its id at once; a request that cannot start still yields
// its error answer later, never a call back from inside send.
std::uint64_t send(const target& where, const request& what);

// The oldest answer ready, or none.
std::optional<answer> take_answer();

// Forgets a request: its connection closes, its partial body is removed, no answer comes.
void cancel(std::uint64_t id);

// The requests still running (for tests and the program's end).
std::size_t running_requests();

// The bytes sent for what to host:port, as the client writes them.
std::string request_text(const request& what, const std::string& host, int port);

}  // namespace mdr::http
