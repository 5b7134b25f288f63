// The service socket: a listening socket in the channel folder, watched by the event loop,
// its connections read as framed messages and handed one at a time to the program's handler.
#include "platform/dde/dde_server.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <map>
#include <memory>

#include "platform/dde/dde_channel.h"
#include "platform/dde/local_socket.h"
#include "platform/gui/windows.h"

namespace mdr {

namespace {

// More would only be someone holding the service busy: a start hands over and leaves.
constexpr std::size_t max_connections = 16;

// The toolkit's objects of a connection go after the current event: the one running may be
// among them.
struct delete_later {
    void operator()(QObject* o) const { o->deleteLater(); }
};
template <class T>
using later_ptr = std::unique_ptr<T, delete_later>;

struct connection {
    local_socket socket;
    later_ptr<QSocketNotifier> readable;
    later_ptr<QSocketNotifier> writable;  // on while an answer waits to go out
    std::string unsent;
    dde_frame_reader reader;
    std::optional<std::string> topic;  // set by an accepted connect
    bool busy = false;                 // a message is waiting for, or in, the handler
    bool ended = false;                // the client closed its end: what it sent is still served
    later_ptr<QTimer> idle;

    ~connection() {
        readable->setEnabled(false);
        if (writable) writable->setEnabled(false);
    }
};

struct service_state {
    std::string service;
    std::string path;
    dde_handler handler;
    local_socket listener;
    later_ptr<QSocketNotifier> incoming;
    // Connections by a number of their own: a handler's modal loop may end one, and a
    // message served after that finds its number gone.
    std::map<std::uint64_t, std::unique_ptr<connection>> connections;
    std::uint64_t last_id = 0;
};
std::unique_ptr<service_state> state;

// The connection of a number, or null once it was dropped.
connection* find_connection(std::uint64_t id) {
    if (!state) return nullptr;
    auto it = state->connections.find(id);
    return it == state->connections.end() ? nullptr : it->second.get();
}

void drop(std::uint64_t id) {
    if (!state) return;
    auto it = state->connections.find(id);
    if (it == state->connections.end()) return;
    const std::optional<std::string> topic = it->second->topic;
    state->connections.erase(it);
    if (topic) {
        dde_event e{dde_event_kind::disconnect, state->service, *topic, {}};
        gui::post_call([e] {
            std::string ignored;
            if (state && state->handler) state->handler(e, ignored);
        });
    }
}

// Sends what waits to go; the rest goes when the socket takes more. A client that has gone
// is noticed here.
void flush(std::uint64_t id) {
    connection* c = find_connection(id);
    if (!c) return;
    const std::optional<std::size_t> sent = write_local(c->socket, c->unsent);
    if (!sent) return drop(id);
    c->unsent.erase(0, *sent);
    if (c->unsent.empty()) {
        if (c->writable) c->writable->setEnabled(false);
        return;
    }
    if (!c->writable) {
        c->writable.reset(new QSocketNotifier(c->socket.fd(), QSocketNotifier::Write));
        QObject::connect(c->writable.get(), &QSocketNotifier::activated, [id] { flush(id); });
    }
    c->writable->setEnabled(true);
}

void reply(std::uint64_t id, const std::vector<std::string>& fields) {
    connection* c = find_connection(id);
    if (!c || c->ended) return;
    c->unsent += dde_frame(fields);
    flush(id);
}

void pump(std::uint64_t id);

// Runs one message of a connection. The handler may run a modal loop, in which the client
// can go away: the connection is looked up again afterwards.
void serve(std::uint64_t id, std::vector<std::string> fields) {
    if (!find_connection(id)) return;
    const std::string verb = fields[0];
    const std::string text = fields.size() > 1 ? fields[1] : std::string();
    if (fields.size() > 2) return drop(id);
    const std::optional<std::string> topic = find_connection(id)->topic;
    const std::string service = state->service;
    auto gone = [&] { return !find_connection(id); };
    std::string reply_text;
    if (verb == dde_verb_ping) {
        reply(id, {"1"});
    } else if (verb == dde_verb_connect && !topic) {
        const std::optional<long> answer = state->handler({dde_event_kind::connect, service, text, {}}, reply_text);
        if (gone()) return;
        if (!answer || *answer == 0) {
            reply(id, {"0"});
            return drop(id);
        }
        find_connection(id)->topic = text;
        reply(id, {"1"});
        if (gone()) return;
        state->handler({dde_event_kind::connect_confirm, service, text, {}}, reply_text);
    } else if ((verb == dde_verb_execute || verb == dde_verb_request) && topic) {
        const dde_event_kind kind = verb == dde_verb_execute ? dde_event_kind::execute : dde_event_kind::request;
        const std::optional<long> answer = state->handler({kind, service, *topic, text}, reply_text);
        if (gone()) return;
        reply(id, {std::to_string(answer.value_or(0)), reply_text});
    } else {
        // Out of order or unknown: not a client of this channel.
        return drop(id);
    }
    if (gone()) return;
    connection* c = find_connection(id);
    c->busy = false;
    c->idle->start(dde_wait_ms);
    pump(id);
}

// Takes the next whole message of a connection to the handler, after the current event.
void pump(std::uint64_t id) {
    connection* c = find_connection(id);
    if (!c || c->busy) return;
    // Never more than one message's worth in hand: the rest waits in the socket.
    const std::size_t held = c->reader.pending();
    if (!c->ended && held < dde_max_message + 4) {
        std::string bytes;
        switch (read_local(c->socket, bytes, dde_max_message + 4 - held)) {
            case read_result::bytes: c->reader.feed(bytes); break;
            case read_result::closed: c->ended = true; break;
            case read_result::nothing: break;
        }
    }
    std::vector<std::string> fields;
    switch (c->reader.next(fields)) {
        case dde_frame_reader::status::more:
            if (c->ended) return drop(id);
            c->readable->setEnabled(true);
            return;
        case dde_frame_reader::status::oversized:
            return drop(id);
        case dde_frame_reader::status::message:
            break;
    }
    c->busy = true;
    c->idle->stop();
    // Bytes that come while the message is served wait in the socket; a client that closed
    // right after its message is still served.
    c->readable->setEnabled(false);
    gui::post_call([id, fields = std::move(fields)] { serve(id, fields); });
}

// The uid of the process at the other end of a local socket; none when it cannot be read.
std::optional<uid_t> peer_uid(const local_socket& s) {
    ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(s.fd(), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return std::nullopt;
    return cred.uid;
}

void take_connections() {
    while (state) {
        std::optional<local_socket> s = accept_local(state->listener);
        if (!s) return;
        if (peer_uid(*s) != ::geteuid() || state->connections.size() >= max_connections) continue;
        const std::uint64_t id = ++state->last_id;
        auto c = std::make_unique<connection>();
        c->socket = std::move(*s);
        c->readable.reset(new QSocketNotifier(c->socket.fd(), QSocketNotifier::Read));
        QObject::connect(c->readable.get(), &QSocketNotifier::activated, [id] { pump(id); });
        c->idle.reset(new QTimer());
        c->idle->setSingleShot(true);
        QObject::connect(c->idle.get(), &QTimer::timeout, [id] {
            if (connection* idle = find_connection(id); idle && !idle->busy) drop(id);
        });
        c->idle->start(dde_wait_ms);
        state->connections[id] = std::move(c);
        pump(id);
    }
}

// True when a live server answers on path within dde_wait_ms.
bool socket_answers(const std::string& path) {
    std::optional<local_socket> s = connect_local(path, dde_wait_ms);
    if (!s || !write_local_waiting(*s, dde_frame({dde_verb_ping, ""}), dde_wait_ms)) return false;
    std::string bytes;
    return read_local_waiting(*s, bytes, 64, dde_wait_ms) == read_result::bytes;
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
    // A live owner's socket is never replaced: it is asked first.
    struct stat st {};
    if (::lstat(path->c_str(), &st) == 0) {
        if (socket_answers(*path)) return dde_start_result::served_elsewhere;
        if (!remove_stale_socket(*path)) return dde_start_result::refused;
    }
    std::optional<local_socket> listener = listen_local(*path);
    if (!listener) return dde_start_result::refused;
    s->listener = std::move(*listener);
    s->incoming.reset(new QSocketNotifier(s->listener.fd(), QSocketNotifier::Read));
    state = std::move(s);
    QObject::connect(state->incoming.get(), &QSocketNotifier::activated, [] { take_connections(); });
    return dde_start_result::serving;
}

void dde_stop_service() {
    if (!state) return;
    std::unique_ptr<service_state> s = std::move(state);
    s->incoming->setEnabled(false);
    ::unlink(s->path.c_str());
}

bool dde_serves(const std::string& service) { return state && state->service == service; }

}  // namespace mdr
