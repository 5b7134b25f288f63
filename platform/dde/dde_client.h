// The client side of the DDE channel: a conversation with another program's service and
// topic, execute strings sent to it and items asked of it. The channel to other programs
// is not built yet; until it is, no service answers a connect.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mdr {

// No program answered the service and topic.
constexpr int dde_no_conversation_error = 16394;

// Each call: 0 when it succeeded, else the error number. Execute and request need a
// conversation opened by dde_connect; dde_disconnect ends it (nothing when none is open).
int dde_connect(const std::string& service, const std::string& topic);
int dde_execute(const std::string& command);
int dde_request(const std::string& item, std::optional<std::string>& text);
void dde_disconnect();

// Tests: while on, the calls reach no program: each is kept as one line ("connect
// Service|Topic", "execute Command", "request Item", "disconnect"), and each answers 0
// unless an error was set for its verb ("connect", "execute", "request"); a request
// answers reply. Turning it on empties the record and the errors.
void record_dde_calls(bool on);
void set_recorded_dde_error(const std::string& verb, int number);
void set_recorded_dde_reply(std::optional<std::string> reply);
const std::vector<std::string>& recorded_dde_calls();

}  // namespace mdr
