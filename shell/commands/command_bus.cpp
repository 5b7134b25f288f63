// The way in for the commands given outside the main menu, answered by the frame.
#include "shell/commands/command_bus.h"

#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"

namespace mdr {

namespace {
// The command reaches the frame as the menu event of a pick, so it runs the frame's steps
// and rules exactly as the menu's own.
void hand_to_frame(int tag, bool later) {
    const std::optional<window_id> frame = only_window(main_inst_);
    if (!frame) return;
    gui::event pick;
    pick.kind = gui::event_kind::menu;
    pick.tag = tag;
    if (later)
        gui::post_event(*frame, pick);
    else
        gui::send_event(*frame, pick);
}
}  // namespace

void give_command(int tag) { hand_to_frame(tag, false); }

void give_command_later(int tag) { hand_to_frame(tag, true); }

}  // namespace mdr
