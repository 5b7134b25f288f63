// The HTTP/1.x client on QTcpSocket: each connection's answer reader takes the bytes as they
// arrive, and the body goes straight into its file, so memory stays bounded whatever the size.
#include "platform/http/http_client.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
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

// What a name lookup's own thread hands back. The thread touches nothing else, so a lookup
// still waiting on the resolver when the program ends cannot reach what exit tears down.
struct lookup_result {
    int ready_fd = -1;                   // an eventfd, written once the addresses are in
    std::atomic<bool> done = false;
    std::vector<std::string> addresses;  // numeric, in the resolver's order
    ~lookup_result() {
        if (ready_fd >= 0) ::close(ready_fd);
    }
};

struct connection {
    std::uint64_t id = 0;
    target where;
    std::string text;  // the request's bytes
    std::unique_ptr<QTcpSocket> socket;
    std::unique_ptr<QTimer> timer;
    std::shared_ptr<lookup_result> lookup;
    std::unique_ptr<QSocketNotifier> lookup_done;
    std::vector<QHostAddress> addresses;  // tried in turn until one connects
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

void connect_next(connection& c) {
    const QHostAddress& address = c.addresses[c.next_address++];
    c.socket->connectToHost(address, static_cast<quint16>(c.where.port));
}

void drop_lookup(connection& c) {
    if (!c.lookup_done) return;
    c.lookup_done->setEnabled(false);
    c.lookup_done->disconnect();
    c.lookup_done.release()->deleteLater();
}

// Ends the connection with its answer; the socket is deleted later, never inside its own signal.
void finish(connection& c, int error_number) {
    const std::uint64_t id = c.id;
    auto node = running().extract(id);
    if (node.empty()) return;
    std::unique_ptr<connection> owned = std::move(node.mapped());
    if (owned->fd >= 0) ::close(owned->fd);
    owned->fd = -1;
    answer a;
    a.id = id;
    a.error = error_number;
    if (error_number == 0) a.reply = std::move(owned->reader.reply());
    else owned->reader.reply().body = body_file();  // removes a partial body
    std::function<void()> notify = owned->where.notify;
    drop_lookup(*owned);
    owned->timer->stop();
    owned->socket->disconnect();
    owned->socket->abort();
    owned->socket.release()->deleteLater();
    owned->timer.release()->deleteLater();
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

void on_ready_read(std::uint64_t id) {
    auto it = running().find(id);
    if (it == running().end()) return;
    connection& c = *it->second;
    char buffer[256 * 1024];
    for (;;) {
        const qint64 n = c.socket->read(buffer, sizeof buffer);
        if (n <= 0) return;
        if (!feed(c, buffer, buffer + n)) return;
    }
}

void on_closed(std::uint64_t id) {
    auto it = running().find(id);
    if (it == running().end()) return;
    connection& c = *it->second;
    on_ready_read(id);
    if (!running().contains(id)) return;
    finish(c, c.reader.close());
}

void on_error(std::uint64_t id, QAbstractSocket::SocketError e) {
    auto it = running().find(id);
    if (it == running().end()) return;
    if (e == QAbstractSocket::RemoteHostClosedError) {
        on_closed(id);
        return;
    }
    connection& c = *it->second;
    // A name with several addresses: the next one is tried once this one cannot be reached.
    if (!c.connected && c.next_address < c.addresses.size() && e != QAbstractSocket::SocketTimeoutError) {
        QTimer::singleShot(0, c.socket.get(), [id] {
            auto again = running().find(id);
            if (again == running().end()) return;
            again->second->socket->abort();
            connect_next(*again->second);
        });
        return;
    }
    if (e == QAbstractSocket::HostNotFoundError) finish(c, error::host_not_found);
    else if (c.reader.reading_to_close()) on_closed(id);
    else finish(c, error::connection_failed);
}

// Resolves on a detached thread, which wakes the toolkit's loop through the eventfd.
std::shared_ptr<lookup_result> start_lookup(const std::string& host) {
    auto result = std::make_shared<lookup_result>();
    result->ready_fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (result->ready_fd < 0) return nullptr;
    try {
        std::thread([result, host] {
            addrinfo hints{};
            hints.ai_family = AF_UNSPEC;
            hints.ai_socktype = SOCK_STREAM;
            hints.ai_flags = AI_ADDRCONFIG;
            addrinfo* list = nullptr;
            if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) == 0) {
                for (const addrinfo* a = list; a; a = a->ai_next) {
                    char text[NI_MAXHOST] = {};
                    if (::getnameinfo(a->ai_addr, a->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0)
                        result->addresses.emplace_back(text);
                }
                ::freeaddrinfo(list);
            }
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
    auto it = running().find(id);
    if (it == running().end()) return;
    connection& c = *it->second;
    if (!c.lookup || !c.lookup->done.load(std::memory_order_acquire)) return;
    for (const std::string& text : c.lookup->addresses) {
        QHostAddress address;
        if (address.setAddress(QString::fromStdString(text))) c.addresses.push_back(address);
    }
    drop_lookup(c);
    c.lookup.reset();
    if (c.addresses.empty()) finish(c, error::host_not_found);
    else connect_next(c);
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
    c->text = request_text(what, where.host, where.port);
    std::string body_path;
    c->fd = make_body_file(where.body_folder, body_path);
    if (c->fd < 0) {
        fail_later(id, file_error_base + errno, where.notify);
        return id;
    }
    c->reader.reply().body = body_file(body_path);
    c->socket = std::make_unique<QTcpSocket>();
    // The socket holds at most this much unread; the rest waits in the kernel.
    c->socket->setReadBufferSize(1024 * 1024);
    c->timer = std::make_unique<QTimer>();
    c->timer->setSingleShot(true);
    QTcpSocket* socket = c->socket.get();
    QObject::connect(socket, &QTcpSocket::connected, [id] {
        auto it = running().find(id);
        if (it != running().end()) it->second->connected = true;
        if (it != running().end()) it->second->socket->write(it->second->text.data(), qint64(it->second->text.size()));
    });
    QObject::connect(socket, &QTcpSocket::readyRead, [id] { on_ready_read(id); });
    QObject::connect(socket, &QTcpSocket::disconnected, [id] { on_closed(id); });
    QObject::connect(socket, &QAbstractSocket::errorOccurred, [id](QAbstractSocket::SocketError e) { on_error(id, e); });
    QObject::connect(c->timer.get(), &QTimer::timeout, [id] {
        auto it = running().find(id);
        if (it != running().end()) finish(*it->second, error::timed_out);
    });
    if (where.timeout_ms > 0) c->timer->start(static_cast<int>(std::min<std::int64_t>(where.timeout_ms, 0x7FFFFFFF)));
    QHostAddress literal;
    if (literal.setAddress(QString::fromStdString(where.host))) {
        c->addresses.push_back(literal);
    } else {
        c->lookup = start_lookup(where.host);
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
    std::unique_ptr<connection> c = std::move(node.mapped());
    if (c->fd >= 0) ::close(c->fd);
    drop_lookup(*c);
    c->timer->stop();
    c->socket->disconnect();
    c->socket->abort();
    c->socket.release()->deleteLater();
    c->timer.release()->deleteLater();
}

std::size_t running_requests() { return running().size(); }

}  // namespace mdr::http
