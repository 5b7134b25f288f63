#include "view/view_subsystem.h"

#include "view/view_events.h"
#include "view/view_keys.h"
#include "view/view_window.h"

namespace mdr {

void register_view(const std::string& command_line) {
    register_view_window(command_line);
    register_view_keys();
}

void reset_view() {
    none_blink_.clear();
    reset_wheel();
}

}  // namespace mdr
