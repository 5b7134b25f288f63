// The single-instance channel, answering plainly until it is built.
#include "frame/single_instance.h"

namespace mdr {

void start_dde_service() {}

void stop_dde_service() {}

bool is_command_line_switch(const std::string&) { return false; }

bool hand_over_to_running_instance(const std::string&) { return false; }

}  // namespace mdr
