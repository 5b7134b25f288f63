// The stream sockets of the user's channel folder on the system's own calls: connecting,
// listening, and reads and writes that wait at most a given time. They need no network
// library, so that a start, which serves its channel, loads none.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mdr {

// A socket descriptor, closed with its holder; every socket made here is non-blocking and
// closed on exec.
class local_socket {
public:
    local_socket() = default;
    explicit local_socket(int fd) : fd_(fd) {}
    ~local_socket();
    local_socket(local_socket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    local_socket& operator=(local_socket&& other) noexcept;
    local_socket(const local_socket&) = delete;
    local_socket& operator=(const local_socket&) = delete;

    int fd() const { return fd_; }
    bool is_open() const { return fd_ >= 0; }
    void close();

private:
    int fd_ = -1;
};

// A connection to the socket at path, tried for at most wait_ms while its listener's queue
// is full; none when nothing listens there or the path is too long for a socket.
std::optional<local_socket> connect_local(const std::string& path, int wait_ms);

// A listening socket at path, open to its owner only; none when path is taken or too long.
std::optional<local_socket> listen_local(const std::string& path);

// The next connection waiting on a listening socket; none when no more wait.
std::optional<local_socket> accept_local(const local_socket& listener);

// What a read got.
enum class read_result { bytes, closed, nothing };

// Appends to out what the socket holds now, at most limit bytes, without waiting: bytes when
// some came, closed at the end of the stream or a broken connection, nothing when none wait.
read_result read_local(const local_socket& s, std::string& out, std::size_t limit);

// As read_local, but waits at most wait_ms for bytes to come; nothing when none came in time.
read_result read_local_waiting(const local_socket& s, std::string& out, std::size_t limit, int wait_ms);

// Writes what it can of bytes now and returns how many went; none when the connection broke.
std::optional<std::size_t> write_local(const local_socket& s, std::string_view bytes);

// Writes all of bytes, waiting at most wait_ms in all; false when they did not all go.
bool write_local_waiting(const local_socket& s, std::string_view bytes, int wait_ms);

}  // namespace mdr
