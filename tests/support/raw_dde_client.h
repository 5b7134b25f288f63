// A service socket spoken to by hand over POSIX calls, from any thread: what another
// process, well-behaved or not, sends the channel.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/dde/dde_channel.h"

namespace mdr::testing_support {

class raw_dde_client {
public:
    explicit raw_dde_client(const std::string& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~raw_dde_client() {
        if (fd_ >= 0) ::close(fd_);
    }
    raw_dde_client(const raw_dde_client&) = delete;
    raw_dde_client& operator=(const raw_dde_client&) = delete;

    bool connected() const { return fd_ >= 0; }
    bool send_bytes(const std::string& bytes) {
        return fd_ >= 0 && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    bool send(const std::vector<std::string>& fields) { return send_bytes(dde_frame(fields)); }
    // The next message, none when wait_ms passed or the server closed first.
    std::optional<std::vector<std::string>> answer(int wait_ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
        std::vector<std::string> fields;
        for (;;) {
            if (reader_.next(fields) == dde_frame_reader::status::message) return fields;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
            // Polled once even when no time is left, so that a wait of 0 still reads.
            if (!wait_readable(static_cast<int>(std::max<long>(left, 0)))) return std::nullopt;
            char buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) return std::nullopt;
            reader_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
        }
    }
    // True once the server has closed the connection (within wait_ms).
    bool closed_by_server(int wait_ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
            if (left <= 0 || !wait_readable(static_cast<int>(left))) return false;
            char buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) return true;
        }
    }

private:
    bool wait_readable(int wait_ms) {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, wait_ms) > 0;
    }
    int fd_ = -1;
    dde_frame_reader reader_;
};

}  // namespace mdr::testing_support
