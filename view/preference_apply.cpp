// The reactions of the preferences that take effect as soon as the Preference dialog's OK
// stores them, and the storing itself.
#include "view/preference_apply.h"

#include <string>

#include "chrome/preference_lines.h"
#include "chrome/toolbox_window.h"
#include "document/action_codes.h"
#include "document/hooks.h"
#include "entities/object_services.h"
#include "files/backup.h"
#include "files/paths.h"
#include "levels/sequencer_panel.h"
#include "levels/setting_positions.h"
#include "platform/gui/events.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/util/file_utils.h"
#include "view/overview.h"
#include "view/view_window.h"
#include "viewport/setting_positions.h"
#include "viewport/view_layout.h"

namespace mdr {

namespace {

// The codes whose change needs more than the stored value.
namespace pref_code {
constexpr int blink_frequency = 2;
constexpr int floating_text_windows = 4;
constexpr int backup_frequency = 13;
constexpr int text_window_type = 15;
constexpr int blink_sound = 25;
constexpr int toolbar_on = 26;
constexpr int scrollbars_on = 27;
constexpr int statusbar_on = 28;
constexpr int overview_position = 38;
constexpr int indent_spacing = 43;
}  // namespace pref_code

constexpr int blinking_disabled = 4;
constexpr int first_wave_sound = 5;

// The frame lays its children out again, the toolbar among them.
void relayout_frame() {
    const std::optional<window_id> frame = only_window(main_inst_);
    if (!frame) return;
    gui::event e;
    e.kind = gui::event_kind::size;
    gui::send_event(*frame, e);
}

// The view is made again with or without scroll bars for the document already loaded. The
// Toolbox lives inside the view and goes with it: it and the Overview come back open when
// they were open before.
void rebuild_view(int value) {
    const bool toolbox_open = is_menu_checked(menu_tag::toolbox);
    const bool overview_open = is_menu_checked(menu_tag::overview);
    regi_set_int("Menu", menu_pref::scroll_bars, value);
    const std::optional<window_id> frame = only_window(main_inst_);
    if (!frame) return;
    suspend_consult_.clear();
    suspend_consult_.push_back({});
    if (const std::optional<window_id> old = only_window(view_inst_)) {
        view_inst_.erase_if([w = *old](const window_row& r) { return r.win == w; });
        gui::destroy_window(*old);
    }
    const window_id view = create_view_window(*frame);
    // A view that could not be made must not leave the flag for a later one.
    suspend_consult_.clear();
    if (view == no_window) return;
    layout_view_window();
    if (toolbox_open && toolbox_inst_.empty()) {
        set_menu_check(menu_tag::toolbox, 0);
        toolbox_command();
    }
    if (overview_open && oview_inst_.empty()) {
        set_menu_check(menu_tag::overview, 0);
        overview_menu_command();
    }
    // An Overview that stayed open would lie under the new view.
    if (const std::optional<window_id> overview = only_window(oview_inst_)) gui::raise_window(*overview);
}

void show_status_bar(int value) {
    regi_set_int("Menu", menu_pref::status_bar, value);
    if (const std::optional<window_id> status = only_window(status_inst_)) gui::show_window(*status, value == 1);
    layout_view_window();
}

void check_blink_sound(int value) {
    if (value < first_wave_sound || value > first_wave_sound + 2) return;
    const std::string name = "object_blink" + std::to_string(value - first_wave_sound + 1) + ".wav";
    const std::string path = program_folder_file(name, "");
    if (!is_existing_file(path)) seams::user_output.error_box("Wave file " + path + " not found", "Setting Preferences");
}

void react(int code, int value, int before) {
    switch (code) {
        case pref_code::backup_frequency: schedule_auto_backup(value); break;
        case pref_code::toolbar_on:
            regi_set_int("Menu", menu_pref::toolbar, value);
            relayout_frame();
            break;
        case pref_code::scrollbars_on: rebuild_view(value); break;
        case pref_code::statusbar_on: show_status_bar(value); break;
        case pref_code::blink_frequency:
            if (before == blinking_disabled)
                if (const std::optional<window_id> view = only_window(view_inst_))
                    gui::start_timer(*view, view_blink_timer, view_start_timer_ms);
            break;
        case pref_code::blink_sound: check_blink_sound(value); break;
        case pref_code::text_window_type: {
            object_defaults_row d = object_defaults();
            d.action = value == 1 ? action_code::open_rich_text : action_code::open_hypertext;
            set_object_defaults(d);
            break;
        }
        case pref_code::overview_position:
            if (!oview_inst_.empty()) {
                // Closed now and opened after the event at the new place, as the popup's
                // docking items do.
                overview_menu_command();
                gui::post_call(overview_menu_command);
            }
            break;
        case pref_code::indent_spacing:
            regi_set_int("Text", text_pref::indent_spacing, value);
            refresh_sequencer_panel();
            break;
        case pref_code::floating_text_windows: hooks::document.close_all_text_windows(); break;
        default: break;
    }
}

}  // namespace

void apply_pref_value(int code, int value) {
    const std::optional<pref_para_row> at = find_pref_para(code);
    if (!at) return;
    const int before = regi_get_int(at->keyword, at->position);
    if (before == value) return;
    // The Overview reopened by its reaction must find the new position stored.
    if (code == pref_code::overview_position) regi_set_int(at->keyword, at->position, value);
    try {
        react(code, value, before);
    } catch (...) {
        // A reaction that fails still lets its value be stored and the others be applied.
    }
    if (regi_get_int(at->keyword, at->position) != value) regi_set_int(at->keyword, at->position, value);
}

void apply_preferences() {
    for (const pref_choice& c : shown_pref_values()) apply_pref_value(c.pref_code, c.value);
    pref_is_checked_.clear();
}

}  // namespace mdr
