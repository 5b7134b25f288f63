// The HTTP/1.x client on non-blocking TCP sockets watched by the toolkit's event loop: each
// connection's answer reader takes the bytes as they arrive, and the body goes straight into
// its file, so memory stays bounded whatever the size.
#include "platform/http/http_client.h"

#include <fcntl.h>
#include <netdb.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/error.h"
#include "platform/http/response_reader.h"

namespace mdr::http {

// ---------------------------------------------------------------- [SECTION] Body files

body_file::~body_file() {
    if (!path_.empty()) ::unlink(path_.c_str());
}

body_file& body_file::operator=(body_file&& other) noexcept {
    if (this != &other) {
        if (!path_.empty()) ::unlink(path_.c_str());
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

std::string body_file::read(std::size_t limit) const {
    std::string out;
    if (path_.empty()) return out;
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return out;
    char buffer[65536];
    while (out.size() < limit) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - out.size()));
        if (n <= 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

void body_file::keep_as(const std::string& target) {
    if (path_.empty()) throw numbered_error(file_error_base + ENOENT);
    if (::rename(path_.c_str(), target.c_str()) != 0) throw numbered_error(file_error_base + errno);
    path_.clear();
}

std::optional<std::string> header_value(const response& r, std::string_view name) {
    for (const header& h : r.headers) {
        if (h.name.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(h.name[i])) == std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return h.value;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- [SECTION] Requests

namespace {

bool has_control_or_blank(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return true;
    return false;
}

bool has_line_break(std::string_view text) {
    for (char c : text)
        if (c == '\r' || c == '\n' || c == '\0') return true;
    return false;
}

bool sendable(const request& what, const std::string& host, int port) {
    if (host.empty() || host.size() > 255 || has_control_or_blank(host) || host.find('/') != std::string::npos)
        return false;
    if (port < 1 || port > 65535) return false;
    if (what.uri.empty() || has_control_or_blank(what.uri) || has_control_or_blank(what.method) ||
        has_control_or_blank(what.host))
        return false;
    for (const header& h : what.headers)
        if (h.name.empty() || has_control_or_blank(h.name) || has_line_break(h.value)) return false;
    return true;
}

}  // namespace

std::string request_text(const request& what, const std::string& host, int port) {
    std::string out = what.method + " " + what.uri + " HTTP/" + std::to_string(what.major) + "." +
                      std::to_string(what.minor) + "\r\n";
    if (!what.host.empty()) {
        out += "Host: " + what.host + "\r\n";
    } else {
        out += "Host: " + host;
        if (port != 80) out += ":" + std::to_string(port);
        out += "\r\n";
    }
    for (const header& h : what.headers) out += h.name + ": " + h.value + "\r\n";
    out += "Connection: close\r\n\r\n";
    return out;
}

// ---------------------------------------------------------------- [SECTION] Connections

namespace {

// One address of the server, as the socket calls take it.
struct address {
    sockaddr_storage bytes{};
    socklen_t size = 0;
};

// The addresses of a name, in the resolver's order; numeric_only looks up no name.
std::vector<address> addresses_of(const std::string& host, int port, bool numeric_only) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = numeric_only ? AI_NUMERICHOST : AI_ADDRCONFIG;
    hints.ai_flags |= AI_NUMERICSERV;
    addrinfo* list = nullptr;
    std::vector<address> out;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list) != 0) return out;
    for (const addrinfo* a = list; a; a = a->ai_next) {
        if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
        address one;
        std::memcpy(&one.bytes, a->ai_addr, a->ai_addrlen);
        one.size = a->ai_addrlen;
        out.push_back(one);
    }
    ::freeaddrinfo(list);
    return out;
}

// What a name lookup's own thread hands back. The thread touches nothing else, so a lookup
// still waiting on the resolver when the program ends cannot reach what exit tears down.
struct lookup_result {
    int ready_fd = -1;  // an eventfd, written once the addresses are in
    std::atomic<bool> done = false;
    std::vector<address> addresses;
    ~lookup_result() {
        if (ready_fd >= 0) ::close(ready_fd);
    }
};

struct connection {
    std::uint64_t id = 0;
    target where;
    std::string unsent;  // the request's bytes not yet written
    int socket = -1;
    std::unique_ptr<QSocketNotifier> readable;
    std::unique_ptr<QSocketNotifier> writable;  // on while connecting and while the request goes out
    std::unique_ptr<QTimer> timer;
    std::shared_ptr<lookup_result> lookup;
    std::unique_ptr<QSocketNotifier> lookup_done;
    std::vector<address> addresses;  // tried in turn until one connects
    std::size_t next_address = 0;
    bool connected = false;
    response_reader reader;
    int fd = -1;
};

std::map<std::uint64_t, std::unique_ptr<connection>>& running() {
    static std::map<std::uint64_t, std::unique_ptr<connection>> all;
    return all;
}

std::deque<answer>& ready() {
    static std::deque<answer> answers;
    return answers;
}

std::uint64_t next_id = 1;

connection* find(std::uint64_t id) {
    auto it = running().find(id);
    return it == running().end() ? nullptr : it->second.get();
}

// A notifier is deleted later, never inside its own signal.
void drop_notifier(std::unique_ptr<QSocketNotifier>& n) {
    if (!n) return;
    n->setEnabled(false);
    n->disconnect();
    n.release()->deleteLater();
}

void close_socket(connection& c) {
    drop_notifier(c.readable);
    drop_notifier(c.writable);
    if (c.socket >= 0) ::close(c.socket);
    c.socket = -1;
}

// Closes what the connection holds; its answer, if any, is made by the caller.
void release(connection& c) {
    if (c.fd >= 0) ::close(c.fd);
    c.fd = -1;
    drop_notifier(c.lookup_done);
    close_socket(c);
    c.timer->stop();
    c.timer.release()->deleteLater();
}

// Ends the connection with its answer.
void finish(connection& c, int error_number) {
    const std::uint64_t id = c.id;
    auto node = running().extract(id);
    if (node.empty()) return;
    std::unique_ptr<connection> owned = std::move(node.mapped());
    release(*owned);
    answer a;
    a.id = id;
    a.error = error_number;
    if (error_number == 0) a.reply = std::move(owned->reader.reply());
    else owned->reader.reply().body = body_file();  // removes a partial body
    std::function<void()> notify = owned->where.notify;
    ready().push_back(std::move(a));
    if (notify) notify();
}

// Writes body bytes into the connection's file: 0, or the error number of the write.
int write_body(connection& c, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(c.fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return file_error_base + (n < 0 ? errno : ENOSPC);
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Feeds the bytes that arrived; false when the connection has ended.
bool feed(connection& c, const char* p, const char* end) {
    const int e = c.reader.feed(p, end, [&c](const char* data, std::size_t size) { return write_body(c, data, size); });
    if (e != 0 || c.reader.done()) {
        finish(c, e);
        return false;
    }
    return true;
}

// The server closed the connection, or it broke while the answer came: what came is judged.
void on_closed(connection& c) { finish(c, c.reader.close()); }

void on_readable(std::uint64_t id) {
    connection* c = find(id);
    if (!c) return;
    char buffer[256 * 1024];
    // At most a few reads per wake-up: a fast server does not hold the event loop.
    for (int round = 0; round < 4; ++round) {
        const ssize_t n = ::recv(c->socket, buffer, sizeof buffer, 0);
        if (n > 0) {
            if (!feed(*c, buffer, buffer + n)) return;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        return on_closed(*c);
    }
}

void connect_next(connection& c);

// The address tried could not be reached: the next one is tried, or the request fails,
// after the current event (never inside send).
void try_next_address(connection& c) {
    close_socket(c);
    QTimer::singleShot(0, [id = c.id] {
        connection* again = find(id);
        if (!again) return;
        if (again->next_address < again->addresses.size()) connect_next(*again);
        else finish(*again, error::connection_failed);
    });
}

// Writes what the request still holds; the rest goes when the socket takes more. A broken
// connection is left to the read side, which sees it end.
void send_request(connection& c) {
    while (!c.unsent.empty()) {
        const ssize_t n = ::send(c.socket, c.unsent.data(), c.unsent.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        c.unsent.erase(0, static_cast<std::size_t>(n));
    }
    const bool more = !c.unsent.empty() && (errno == EAGAIN || errno == EWOULDBLOCK);
    c.writable->setEnabled(more);
}

void on_writable(std::uint64_t id) {
    connection* c = find(id);
    if (!c) return;
    if (!c->connected) {
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(c->socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return try_next_address(*c);
        c->connected = true;
        c->readable = std::make_unique<QSocketNotifier>(c->socket, QSocketNotifier::Read);
        QObject::connect(c->readable.get(), &QSocketNotifier::activated, [id] { on_readable(id); });
    }
    send_request(*c);
}

void connect_next(connection& c) {
    const address& to = c.addresses[c.next_address++];
    c.socket = ::socket(to.bytes.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (c.socket < 0) return try_next_address(c);
    int r;
    do {
        r = ::connect(c.socket, reinterpret_cast<const sockaddr*>(&to.bytes), to.size);
    } while (r != 0 && errno == EINTR);
    if (r != 0 && errno != EINPROGRESS) return try_next_address(c);
    // Connected or not, the socket says so once it can be written.
    c.writable = std::make_unique<QSocketNotifier>(c.socket, QSocketNotifier::Write);
    QObject::connect(c.writable.get(), &QSocketNotifier::activated, [id = c.id] { on_writable(id); });
}

// Resolves on a detached thread, which wakes the toolkit's loop through the eventfd.
std::shared_ptr<lookup_result> start_lookup(const std::string& host, int port) {
    auto result = std::make_shared<lookup_result>();
    result->ready_fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (result->ready_fd < 0) return nullptr;
    try {
        std::thread([result, host, port] {
            result->addresses = addresses_of(host, port, false);
            result->done.store(true, std::memory_order_release);
            const std::uint64_t one = 1;
            (void)!::write(result->ready_fd, &one, sizeof one);
        }).detach();
    } catch (const std::system_error&) {
        return nullptr;
    }
    return result;
}

void on_looked_up(std::uint64_t id) {
    connection* c = find(id);
    if (!c || !c->lookup || !c->lookup->done.load(std::memory_order_acquire)) return;
    c->addresses = std::move(c->lookup->addresses);
    drop_notifier(c->lookup_done);
    c->lookup.reset();
    if (c->addresses.empty()) finish(*c, error::host_not_found);
    else connect_next(*c);
}

// The error answer of a request that never started, given after send returned.
void fail_later(std::uint64_t id, int number, std::function<void()> notify) {
    QTimer::singleShot(0, [id, number, notify = std::move(notify)] {
        ready().push_back({id, number, std::nullopt});
        if (notify) notify();
    });
}

int make_body_file(const std::string& folder, std::string& path) {
    std::string pattern = folder;
    if (!pattern.empty() && pattern.back() != '/') pattern += '/';
    pattern += ".download-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) path.assign(name.data());
    return fd;
}

}  // namespace

std::uint64_t send(const target& where, const request& what) {
    const std::uint64_t id = next_id++;
    // Without the toolkit's event loop no socket can run: the request fails at once, unheard.
    if (!QCoreApplication::instance()) {
        ready().push_back({id, error::connection_failed, std::nullopt});
        return id;
    }
    if (!sendable(what, where.host, where.port)) {
        fail_later(id, error::bad_request, where.notify);
        return id;
    }
    auto c = std::make_unique<connection>();
    c->id = id;
    c->where = where;
    c->unsent = request_text(what, where.host, where.port);
    std::string body_path;
    c->fd = make_body_file(where.body_folder, body_path);
    if (c->fd < 0) {
        fail_later(id, file_error_base + errno, where.notify);
        return id;
    }
    c->reader.reply().body = body_file(body_path);
    c->timer = std::make_unique<QTimer>();
    c->timer->setSingleShot(true);
    QObject::connect(c->timer.get(), &QTimer::timeout, [id] {
        if (connection* late = find(id)) finish(*late, error::timed_out);
    });
    if (where.timeout_ms > 0) c->timer->start(static_cast<int>(std::min<std::int64_t>(where.timeout_ms, 0x7FFFFFFF)));
    c->addresses = addresses_of(where.host, where.port, true);
    if (c->addresses.empty()) {
        c->lookup = start_lookup(where.host, where.port);
        if (!c->lookup) {
            ::close(c->fd);
            fail_later(id, error::connection_failed, where.notify);
            return id;
        }
        c->lookup_done = std::make_unique<QSocketNotifier>(c->lookup->ready_fd, QSocketNotifier::Read);
        QObject::connect(c->lookup_done.get(), &QSocketNotifier::activated, [id] { on_looked_up(id); });
    }
    connection& started = *c;
    running().emplace(id, std::move(c));
    if (!started.addresses.empty()) connect_next(started);
    return id;
}

std::optional<answer> take_answer() {
    if (ready().empty()) return std::nullopt;
    answer a = std::move(ready().front());
    ready().pop_front();
    return a;
}

void cancel(std::uint64_t id) {
    auto node = running().extract(id);
    if (node.empty()) return;
    release(*node.mapped());
}

std::size_t running_requests() { return running().size(); }

}  // namespace mdr::http
