// The base's row of the test support: the document and shell tables back to a fresh start,
// the base's hooks and the clock back to their defaults.
#include "document/document_subsystem.h"
#include "document/hooks.h"
#include "platform/clock.h"
#include "platform/gui/windows.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/shell_subsystem.h"
#include "shell/state_tables.h"
#include "support/floor_support.h"

namespace mdr::testing_support {

namespace {

void reset_base() {
    reset_document();
    reset_shell();
}

// A test's own frame window stands for the frame: a command given outside the menu reaches
// it as the menu event of a pick, now or posted, so the test sees which commands were given.
void hand_command_to_frame_window(int tag, bool later) {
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

void reset_base_hooks() {
    hooks::shell = {};
    hooks::shell.run_frame_command = hand_command_to_frame_window;
    hooks::document = {};
    seams::user_output = {};
    set_clock({});
}

const bool added = add_floor_support({1, false, reset_base, reset_base_hooks, nullptr});

}  // namespace

}  // namespace mdr::testing_support
