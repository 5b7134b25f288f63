// Local stream sockets on socket(2), poll(2) and friends; every wait is bounded.
#include "platform/dde/local_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace mdr {

namespace {

using clock_type = std::chrono::steady_clock;

// An empty path is refused because a leading zero byte would name a Linux abstract socket, not a
// file. The length test keeps one byte for the closing zero, which the zeroed addr already holds:
// where sun_path has 108 bytes, a path of 107 fits and one of 108 does not.
std::optional<sockaddr_un> address_of(const std::string& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof addr.sun_path) return std::nullopt;
    std::memcpy(addr.sun_path, path.data(), path.size());
    return addr;
}

std::optional<local_socket> new_socket() {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    return local_socket(fd);
}

// Never negative, since poll takes a negative timeout as no limit. Fractions are cut, so 0.6 ms
// left counts as 0.
int left_ms(clock_type::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - clock_type::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits at most wait_ms for the socket to be ready for events; false when the time ran out.
bool wait_for(const local_socket& s, short events, int wait_ms) {
    pollfd p{s.fd(), events, 0};
    for (;;) {
        const int n = ::poll(&p, 1, wait_ms);
        // An error or hang-up on the socket also counts as ready; the caller's next recv or send
        // then finds out which it was.
        if (n >= 0) return n > 0;
        if (errno != EINTR) return false;
    }
}

}  // namespace

local_socket::~local_socket() { close(); }

local_socket& local_socket::operator=(local_socket&& other) noexcept {
    // Without this test a move onto itself would close the descriptor it is meant to keep.
    if (this != &other) {
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void local_socket::close() {
    if (fd_ >= 0) ::close(fd_);
    // Makes a second close do nothing; the number may by then belong to another open descriptor.
    fd_ = -1;
}

std::optional<local_socket> connect_local(const std::string& path, int wait_ms) {
    const std::optional<sockaddr_un> addr = address_of(path);
    if (!addr) return std::nullopt;
    const clock_type::time_point end = clock_type::now() + std::chrono::milliseconds(wait_ms);
    for (;;) {
        std::optional<local_socket> s = new_socket();
        if (!s) return std::nullopt;
        if (::connect(s->fd(), reinterpret_cast<const sockaddr*>(&*addr), sizeof *addr) == 0) return s;
        // A full queue of a live listener: it may take us a moment later.
        if (errno != EAGAIN && errno != EINTR) return std::nullopt;
        // Tested after the attempt, so a wait_ms of 0 still tries once.
        if (left_ms(end) == 0) return std::nullopt;
        ::poll(nullptr, 0, std::min(10, left_ms(end)));
    }
}

std::optional<local_socket> listen_local(const std::string& path) {
    const std::optional<sockaddr_un> addr = address_of(path);
    if (!addr) return std::nullopt;
    std::optional<local_socket> s = new_socket();
    if (!s) return std::nullopt;
    // Bind fails on any existing name, even a dead socket's, so dde_start_service clears a stale
    // one first. The name is not unlinked here, as this call did not make it.
    if (::bind(s->fd(), reinterpret_cast<const sockaddr*>(&*addr), sizeof *addr) != 0) return std::nullopt;
    // The folder is private already; the socket itself is closed to others as well.
    if (::chmod(path.c_str(), S_IRWXU) != 0 || ::listen(s->fd(), 16) != 0) {
        ::unlink(path.c_str());
        return std::nullopt;
    }
    return s;
}

std::optional<local_socket> accept_local(const local_socket& listener) {
    for (;;) {
        // Linux does not pass the listener's non-blocking flag on to accepted sockets, so both
        // flags are asked for again.
        const int fd = ::accept4(listener.fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) return local_socket(fd);
        // A client that gave up before it was taken is skipped.
        if (errno != EINTR && errno != ECONNABORTED) return std::nullopt;
    }
}

read_result read_local(const local_socket& s, std::string& out, std::size_t limit) {
    // A recv of 0 bytes returns 0, which would read as a closed stream below.
    if (limit == 0) return read_result::nothing;
    const std::size_t had = out.size();
    out.resize(had + limit);
    ssize_t n;
    do {
        n = ::recv(s.fd(), out.data() + had, limit, 0);
    } while (n < 0 && errno == EINTR);
    // Trims the room not filled: with 3 bytes held, a limit of 64 and 10 received, 67 shrinks to
    // 13; on failure it goes back to 3.
    out.resize(had + (n > 0 ? static_cast<std::size_t>(n) : 0));
    if (n > 0) return read_result::bytes;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return read_result::nothing;
    return read_result::closed;
}

read_result read_local_waiting(const local_socket& s, std::string& out, std::size_t limit, int wait_ms) {
    const clock_type::time_point end = clock_type::now() + std::chrono::milliseconds(wait_ms);
    for (;;) {
        const read_result got = read_local(s, out, limit);
        if (got != read_result::nothing) return got;
        const int left = left_ms(end);
        // The deadline is shared by all rounds, so a wake-up that brings no bytes does not start
        // the wait afresh.
        if (left == 0 || !wait_for(s, POLLIN, left)) return read_result::nothing;
    }
}

std::optional<std::size_t> write_local(const local_socket& s, std::string_view bytes) {
    if (bytes.empty()) return 0;
    ssize_t n;
    do {
        // Without MSG_NOSIGNAL, writing to a client that has gone would raise SIGPIPE, which by
        // default ends the program.
        n = ::send(s.fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    if (n >= 0) return static_cast<std::size_t>(n);
    // A full buffer is 0 bytes sent, not a failure: the caller keeps the bytes and tries again
    // once the socket is writable.
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    return std::nullopt;
}

bool write_local_waiting(const local_socket& s, std::string_view bytes, int wait_ms) {
    const clock_type::time_point end = clock_type::now() + std::chrono::milliseconds(wait_ms);
    while (!bytes.empty()) {
        const std::optional<std::size_t> sent = write_local(s, bytes);
        // Part of bytes may already have left when this returns false, so the stream cannot be
        // used for a new message.
        if (!sent) return false;
        bytes.remove_prefix(*sent);
        if (bytes.empty()) return true;
        const int left = left_ms(end);
        if (left == 0 || !wait_for(s, POLLOUT, left)) return false;
    }
    return true;
}

}  // namespace mdr
