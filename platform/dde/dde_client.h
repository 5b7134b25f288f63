// The client side of the DDE channel: a conversation with a service of the user's private
// channel folder (another instance of this program), execute strings sent to it and items
// asked of it. A conversation with this instance's own service is refused, as the service
// could not answer while this instance waits.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dde/dde_channel.h"

namespace mdr {

// No program answered the service and topic.
constexpr int dde_no_conversation_error = 16394;
// The service took the transaction but did not carry it out (answered 0).
constexpr int dde_not_processed_error = 16393;
// The service did not answer within dde_wait_ms, or the conversation broke.
constexpr int dde_timeout_error = 16392;

// Each call: 0 when it succeeded, else the error number. Execute and request need a
// conversation opened by dde_connect; dde_disconnect ends it (nothing when none is open).
// Each waits at most wait_ms for the service.
int dde_connect(const std::string& service, const std::string& topic, int wait_ms = dde_wait_ms);
int dde_execute(const std::string& command);
int dde_request(const std::string& item, std::optional<std::string>& text);
void dde_disconnect();

// Sends command and returns once it has left, without waiting for the service to carry it
// out; waits at most wait_ms for the sending.
int dde_execute_no_wait(const std::string& command, int wait_ms = dde_wait_ms);

// Tests: while on, the calls reach no program: each is kept as one line ("connect
// Service|Topic", "execute Command", "request Item", "disconnect"), and each answers 0
// unless an error was set for its verb ("connect", "execute", "request"); a request
// answers reply. Turning it on empties the record and the errors.
void record_dde_calls(bool on);
void set_recorded_dde_error(const std::string& verb, int number);
void set_recorded_dde_reply(std::optional<std::string> reply);
const std::vector<std::string>& recorded_dde_calls();

}  // namespace mdr
