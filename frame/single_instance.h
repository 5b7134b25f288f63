// The single-instance channel of the program: the service "Mindara" that a running instance
// answers, the rules it answers by, and the hand-over by which a later start gives its
// switch or document to the running instance and ends.
#pragma once

#include <optional>
#include <string>

#include "platform/dde/dde_server.h"

namespace mdr {

inline constexpr const char* dde_service_name = "Mindara";

// The answers of an accepted connect, of an executed open command and of the confirmations.
constexpr long dde_accepted = 1;
constexpr long dde_acknowledged = 0x8000;

// Starts and ends this instance's service. A start while another instance serves, or
// without a private channel folder, goes on without one (the refusal is said on stderr).
void start_dde_service();
void stop_dde_service();

// True when the lower-cased command line is a switch of the table.
bool is_command_line_switch(const std::string& command_switch);

// Gives text (a switch or an open command) to the running instance and disconnects; true
// when it was sent. Waits at most dde_wait_ms in all. A send that fails after the
// connection is reported ("Executing command %s").
bool hand_over_to_running_instance(const std::string& text);

// The document that this start offers a running instance before opening it itself (the
// desktop's --open); empty for none. Set by main before the frame is made.
void set_hand_over_document(std::string full_name);

// The hand-over alternative of the frame's start: the marked document as an open command,
// else a switch of the table (the command line lower-cased). True when a running instance
// took it, so that this start ends; true too, after an error box saying why, for a marked
// document whose name a running instance refuses (a line break in it).
bool hand_over_start(const std::string& command_line);

// The command that opens full_name in the running instance: [open("full_name")].
std::string open_command(const std::string& full_name);

// The name an open command names: the text must begin with [open(" in any letter case;
// the trailing ")] are taken off. None for any other text.
std::optional<std::string> open_command_name(const std::string& text);

// The document a received open command names: a full name on one line; none for any other
// text. It reads what another program sent, and nothing else.
std::optional<std::string> name_to_open(const std::string& text);

// The service's rules for one event, tried in order; the answer, or none (not handled).
std::optional<long> dde_server_eh(const dde_event& e);

}  // namespace mdr
