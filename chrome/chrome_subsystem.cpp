/*
 * Brings the chrome's parts together for the program: it registers them, puts their state back to
 * its start, and carries the toolbar style between the settings and the live toolbar. Parts with a
 * reset function are reset through it; the remaining tables are emptied directly in reset_chrome.
 * Restoring and saving use the same settings key, so they must change together.
 */
#include "chrome/chrome_subsystem.h"

#include "chrome/level_tabs.h"
#include "chrome/preference_lines.h"
#include "chrome/setting_positions.h"
#include "chrome/status_window.h"
#include "chrome/ticker.h"
#include "chrome/toolbar.h"
#include "chrome/toolbar_layout.h"
#include "chrome/toolbox_window.h"
#include "controls/cursor_hints.h"
#include "controls/status_items.h"
#include "controls/tooltips.h"
#include "render/toolbox_tools.h"
#include "shell/settings/settings.h"
#include "viewport/palette.h"

namespace mdr {

void register_chrome() {
    register_palette();
    register_tooltips();
    register_status_window();
    register_toolbox_tools();
    register_cursor_hints();
}

void reset_chrome() {
    reset_cursor_hints();
    reset_palette_state();
    reset_toolbar_layout();
    reset_tooltips();
    reset_status_items();
    reset_level_tabs();
    reset_ticker();
    timer_.clear();
    reset_toolbox_tools();
    prev_pos_.clear();
    toolbox_drag_.clear();
    toolbox_lbuttondown_.clear();
    pref_is_checked_.clear();
}

void restore_chrome_settings() { set_toolbar_style(regi_get_int("Menu", menu_pref::toolbar_style)); }

// The window is not used, and the answer is true in every case.
bool save_chrome_settings(window_id) {
    regi_set_int("Menu", menu_pref::toolbar_style, get_toolbar_style());
    return true;
}

}  // namespace mdr
