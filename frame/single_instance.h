// The single-instance channel: the service a later start hands its command line to, and the
// hand-over itself. Not built yet; the routines give the plain answer until it is.
#pragma once

#include <string>

namespace mdr {

// Opens and closes this instance's service. Nothing yet.
void start_dde_service();
void stop_dde_service();

// True when the lower-cased command line is a switch a running instance takes. None is yet.
bool is_command_line_switch(const std::string& command_switch);

// True when a running instance took the switch, so this one ends. No instance answers yet.
bool hand_over_to_running_instance(const std::string& command_switch);

}  // namespace mdr
