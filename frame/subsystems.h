// The program's folders in one list: each row names what the folder registers at start,
// how it returns to the state of a fresh start, and its part of the settings read at start
// and written at close. Start-up, the close and the tests' reset walk the list in order.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/gui/window_id.h"

namespace mdr {

struct subsystem_row {
    std::string_view folder;
    // Each may be null: a folder without a part in that duty.
    void (*register_all)(const std::string& command_line);
    void (*reset)();
    void (*restore_settings)();
    bool (*save_settings)(window_id frame);  // false ends the saving of the close
};

std::span<const subsystem_row> subsystems();

// Each walks the list in order.
void register_subsystems(const std::string& command_line);
void reset_subsystems();
void restore_subsystem_settings();
void save_subsystem_settings(window_id frame);

}  // namespace mdr
