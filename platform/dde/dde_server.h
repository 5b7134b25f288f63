// The server side of the single-instance channel: this program's service, a socket in the
// user's private channel folder, that carries other starts' and programs' conversations to
// a handler as DDE events.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace mdr {

// What a conversation does, as the handler sees it.
enum class dde_event_kind { connect, connect_confirm, execute, request, disconnect };

struct dde_event {
    dde_event_kind kind = dde_event_kind::connect;
    std::string service;
    std::string topic;  // the topic the conversation connected to
    std::string text;   // execute: the command; request: the item
};

// The handler's answer (none: not handled, which the client sees as 0). A request's
// handler puts the requested text in reply_text.
using dde_handler = std::function<std::optional<long>(const dde_event& event, std::string& reply_text)>;

enum class dde_start_result {
    serving,            // this instance now answers the service
    served_elsewhere,   // another live instance of the user answers it already
    refused,            // no private channel folder, a bad name, or the socket cannot be made
};

// Starts serving service. Only connections of this user are taken (the peer's uid is
// checked); a message over dde_max_message, one that does not read, or a client silent for
// dde_wait_ms ends its connection. A socket left by an instance that no longer answers (it
// was killed) is taken over. The handler runs after the current event, one message at a
// time, and its answer goes back to the client.
dde_start_result dde_start_service(const std::string& service, dde_handler handler);

// Stops serving and removes the socket.
void dde_stop_service();

// True while this instance serves service: a conversation with it would be one with itself.
bool dde_serves(const std::string& service);

// The wire verbs: a client sends {verb, text}; connect's text is the topic.
inline constexpr const char* dde_verb_connect = "connect";
inline constexpr const char* dde_verb_execute = "execute";
inline constexpr const char* dde_verb_request = "request";
// Asked by a starting server of a socket it finds: any answer means the owner is alive.
inline constexpr const char* dde_verb_ping = "ping";

}  // namespace mdr
