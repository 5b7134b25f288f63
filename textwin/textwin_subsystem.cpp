/*
 * Hooks the text windows into the program's start, reset and settings steps. While the program
 * runs, the window manager holds the dock mode; restoring reads it from the "Text" settings and
 * saving writes it back.
 */
#include "textwin/textwin_subsystem.h"

#include "shell/settings/settings.h"
#include "shell/util/numeric.h"
#include "textwin/hyperfields.h"
#include "textwin/hypertext_services.h"
#include "textwin/hypertext_window.h"
#include "textwin/insert_text_dialog.h"
#include "textwin/rich_commands.h"
#include "textwin/rich_dialogs.h"
#include "textwin/rich_window.h"
#include "textwin/setting_positions.h"
#include "textwin/text_window_animation.h"
#include "textwin/window_manager.h"
#include "textwin/window_menu.h"

namespace mdr {

void register_textwin() {
    register_window_manager();
    register_hypertext_windows();
    register_rich_windows();
    register_hyperfields();
}

// The window manager's reset puts the dock mode back to its default, so settings must be restored
// after this call, not before.
void reset_textwin() {
    reset_window_manager();
    reset_window_menu();
    reset_text_window_animation();
    has_replaced_some_text_.clear();
    jump_lines_.clear();
    find_text0_ = {};
    e_.clear();
    prev_insert_type_.clear();
}

void restore_textwin_settings() {
    set_dock_mode(clamp_int(regi_get_int("Text", text_pref::dock_mode), 0, 1));
    // Corrected in the settings themselves: a stored 3 becomes 1, while 1 and below stay.
    if (regi_get_int("Text", text_pref::floating_windows) > 1) regi_set_int("Text", text_pref::floating_windows, 1);
}

bool save_textwin_settings(window_id) {
    regi_set_int("Text", text_pref::dock_mode, get_dock_mode());
    return true;
}

}  // namespace mdr
