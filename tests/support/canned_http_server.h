// A small HTTP server on the loopback for the web tests: a thread of its own accepts each
// connection, reads the request up to its blank line, records it and sends what the test's
// responder gives for it, then closes (or keeps the connection open, for time-outs).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace mdr::testing_support {

struct canned_answer {
    std::string bytes;            // sent first
    std::int64_t filler = 0;      // then this many "x" bytes, in large writes
    bool keep_open = false;       // the connection stays open until the server ends
};

class canned_http_server {
public:
    using responder = std::function<canned_answer(const std::string& request)>;

    explicit canned_http_server(responder r) : respond_(std::move(r)) {
        listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_fd_, 16);
        socklen_t len = sizeof a;
        ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~canned_http_server() {
        stopping_ = true;
        ::shutdown(listen_fd_, SHUT_RDWR);
        ::close(listen_fd_);
        thread_.join();
        for (int fd : open_) ::close(fd);
    }
    canned_http_server(const canned_http_server&) = delete;
    canned_http_server& operator=(const canned_http_server&) = delete;

    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void serve() {
        while (!stopping_) {
            const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) return;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            const canned_answer a = respond_(request);
            send_all(fd, a.bytes.data(), a.bytes.size());
            const std::string block(1 << 20, 'x');
            for (std::int64_t left = a.filler; left > 0;) {
                const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(left, std::int64_t(block.size())));
                if (!send_all(fd, block.data(), n)) break;
                left -= static_cast<std::int64_t>(n);
            }
            if (a.keep_open) open_.push_back(fd);
            else ::close(fd);
        }
    }
    static bool send_all(int fd, const char* p, std::size_t n) {
        while (n > 0) {
            const ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
            if (w <= 0) return false;
            p += w;
            n -= static_cast<std::size_t>(w);
        }
        return true;
    }

    responder respond_;
    int listen_fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::vector<int> open_;
};

// An answer with a status line, headers and a body framed by Content-Length.
inline canned_answer http_answer(int status, const std::string& headers, const std::string& body) {
    return {"HTTP/1.0 " + std::to_string(status) + " X\r\n" + headers + "Content-Length: " +
            std::to_string(body.size()) + "\r\n\r\n" + body};
}

}  // namespace mdr::testing_support
