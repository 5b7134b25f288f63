// The service socket: a QLocalServer in the channel folder, its connections read as framed
// messages and handed one at a time to the program's handler.
#include "platform/dde/dde_server.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>

#include "platform/dde/dde_channel.h"
#include "platform/gui/windows.h"

namespace mdr {

namespace {

// More would only be someone holding the service busy: a start hands over and leaves.
constexpr std::size_t max_connections = 16;

struct connection {
    dde_frame_reader reader;
    std::optional<std::string> topic;  // set by an accepted connect
    bool busy = false;                 // a message is waiting for, or in, the handler
    QTimer* idle = nullptr;
};

struct service_state {
    std::string service;
    std::string path;
    dde_handler handler;
    QLocalServer* server = nullptr;
    std::map<QLocalSocket*, connection> connections;
};
std::unique_ptr<service_state> state;

QString qt_path(const std::string& path) { return QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size())); }

// The connection of a socket, or null once it was dropped (a write can drop it: a client
// that has gone is noticed there).
connection* find_connection(QLocalSocket* s) {
    if (!state) return nullptr;
    auto it = state->connections.find(s);
    return it == state->connections.end() ? nullptr : &it->second;
}

void drop(QLocalSocket* s) {
    if (!state) return;
    auto it = state->connections.find(s);
    if (it == state->connections.end()) return;
    const std::optional<std::string> topic = it->second.topic;
    state->connections.erase(it);
    s->disconnect();
    s->abort();
    s->deleteLater();
    if (topic) {
        dde_event e{dde_event_kind::disconnect, state->service, *topic, {}};
        gui::post_call([e] {
            std::string ignored;
            if (state && state->handler) state->handler(e, ignored);
        });
    }
}

void reply(QLocalSocket* s, const std::vector<std::string>& fields) {
    const std::string bytes = dde_frame(fields);
    s->write(bytes.data(), static_cast<qint64>(bytes.size()));
    s->flush();
}

void pump(QLocalSocket* s);

// Runs one message of a connection. The handler may run a modal loop, in which the client
// can go away: the connection is looked up again afterwards.
void serve(QPointer<QLocalSocket> p, std::vector<std::string> fields) {
    if (!p || !find_connection(p.data())) return;
    QLocalSocket* s = p.data();
    const std::string verb = fields[0];
    const std::string text = fields.size() > 1 ? fields[1] : std::string();
    if (fields.size() > 2) return drop(s);
    const std::optional<std::string> topic = find_connection(s)->topic;
    const std::string service = state->service;
    auto gone = [&] { return !p || !find_connection(s); };
    std::string reply_text;
    if (verb == dde_verb_ping) {
        reply(s, {"1"});
    } else if (verb == dde_verb_connect && !topic) {
        const std::optional<long> answer = state->handler({dde_event_kind::connect, service, text, {}}, reply_text);
        if (gone()) return;
        if (!answer || *answer == 0) {
            reply(s, {"0"});
            return drop(s);
        }
        find_connection(s)->topic = text;
        reply(s, {"1"});
        if (gone()) return;
        state->handler({dde_event_kind::connect_confirm, service, text, {}}, reply_text);
    } else if ((verb == dde_verb_execute || verb == dde_verb_request) && topic) {
        const dde_event_kind kind = verb == dde_verb_execute ? dde_event_kind::execute : dde_event_kind::request;
        const std::optional<long> answer = state->handler({kind, service, *topic, text}, reply_text);
        if (gone()) return;
        reply(s, {std::to_string(answer.value_or(0)), reply_text});
    } else {
        // Out of order or unknown: not a client of this channel.
        return drop(s);
    }
    if (gone()) return;
    connection* c = find_connection(s);
    c->busy = false;
    c->idle->start(dde_wait_ms);
    pump(s);
}

// Takes the next whole message of a connection to the handler, after the current event.
void pump(QLocalSocket* s) {
    if (!state) return;
    auto it = state->connections.find(s);
    if (it == state->connections.end() || it->second.busy) return;
    connection& c = it->second;
    // Never more than one message's worth in hand: the rest waits in the socket.
    const qint64 room = static_cast<qint64>(dde_max_message + 4) - static_cast<qint64>(c.reader.pending());
    if (room > 0 && s->bytesAvailable() > 0) {
        const QByteArray bytes = s->read(room);
        c.reader.feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    std::vector<std::string> fields;
    switch (c.reader.next(fields)) {
        case dde_frame_reader::status::more:
            return;
        case dde_frame_reader::status::oversized:
            return drop(s);
        case dde_frame_reader::status::message:
            break;
    }
    c.busy = true;
    c.idle->stop();
    gui::post_call([p = QPointer<QLocalSocket>(s), fields = std::move(fields)] { serve(p, fields); });
}

// The uid of the process at the other end of a local socket; none when it cannot be read.
std::optional<uid_t> peer_uid(QLocalSocket* s) {
    const qintptr fd = s->socketDescriptor();
    if (fd < 0) return std::nullopt;
    ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return std::nullopt;
    return cred.uid;
}

void take_connections() {
    while (state && state->server->hasPendingConnections()) {
        QLocalSocket* s = state->server->nextPendingConnection();
        if (!s) return;
        if (peer_uid(s) != ::geteuid() || state->connections.size() >= max_connections) {
            s->abort();
            s->deleteLater();
            continue;
        }
        s->setReadBufferSize(static_cast<qint64>(dde_max_message + 4));
        connection& c = state->connections[s];
        c.idle = new QTimer(s);
        c.idle->setSingleShot(true);
        QObject::connect(c.idle, &QTimer::timeout, s, [s] {
            if (connection* idle = find_connection(s); idle && !idle->busy) drop(s);
        });
        QObject::connect(s, &QLocalSocket::readyRead, s, [s] { pump(s); });
        QObject::connect(s, &QLocalSocket::disconnected, s, [s] { drop(s); });
        c.idle->start(dde_wait_ms);
        pump(s);
    }
}

// True when a live server answers on path within dde_wait_ms.
bool socket_answers(const std::string& path) {
    QLocalSocket s;
    s.connectToServer(qt_path(path));
    if (!s.waitForConnected(dde_wait_ms)) return false;
    const std::string ping = dde_frame({dde_verb_ping, ""});
    s.write(ping.data(), static_cast<qint64>(ping.size()));
    QElapsedTimer clock;
    clock.start();
    dde_frame_reader reader;
    std::vector<std::string> fields;
    while (clock.elapsed() < dde_wait_ms) {
        if (!s.waitForReadyRead(static_cast<int>(dde_wait_ms - clock.elapsed()))) return false;
        const QByteArray bytes = s.readAll();
        reader.feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (reader.next(fields) == dde_frame_reader::status::message) return true;
    }
    return false;
}

// A socket of ours that nothing answers on (its owner was killed): removed so that it can
// be served again. Anything else in its place is left alone.
bool remove_stale_socket(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid()) return false;
    return ::unlink(path.c_str()) == 0;
}

}  // namespace

dde_start_result dde_start_service(const std::string& service, dde_handler handler) {
    dde_stop_service();
    const std::optional<std::string> path = dde_service_socket(service);
    if (!path || !handler) return dde_start_result::refused;
    auto s = std::make_unique<service_state>();
    s->service = service;
    s->path = *path;
    s->handler = std::move(handler);
    // The toolkit's listen would replace a live owner's socket: it is asked first.
    struct stat st {};
    if (::lstat(path->c_str(), &st) == 0) {
        if (socket_answers(*path)) return dde_start_result::served_elsewhere;
        if (!remove_stale_socket(*path)) return dde_start_result::refused;
    }
    s->server = new QLocalServer();
    s->server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!s->server->listen(qt_path(*path))) {
        delete s->server;
        return dde_start_result::refused;
    }
    state = std::move(s);
    QObject::connect(state->server, &QLocalServer::newConnection, state->server, [] { take_connections(); });
    return dde_start_result::serving;
}

void dde_stop_service() {
    if (!state) return;
    std::unique_ptr<service_state> s = std::move(state);
    for (auto& [socket, c] : s->connections) {
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
    }
    // Closing removes the socket file.
    s->server->close();
    delete s->server;
}

bool dde_serves(const std::string& service) { return state && state->service == service; }

}  // namespace mdr
