// Defaults of the base's hooks.
#include "shell/hooks.h"

#include <cstdio>

#include "document/entities.h"
#include "document/open_document.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/pictures.h"
#include "document/save_document.h"
#include "document/view_commands.h"
#include "shell/dialog_geometry.h"
#include "shell/dialog_hooks.h"
#include "shell/dates.h"
#include "shell/menu_state.h"
#include "shell/menu_support.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/window_services.h"

namespace mdr::hooks {

namespace {
int default_units_per_pixel() { return 1300 / 100; }
int default_sequencer_panel_width() { return 0; }
void nothing() {}
void default_mark_document_modified() { set_modified_flag(); }
bool default_is_file_locked() { return false; }
bool default_level_is_locked(int level) {
    return level >= 0 && level <= 31 && ((static_cast<std::uint32_t>(get_para(para::locked_levels)) >> level) & 1u);
}
bool default_check_level_lock(int level, bool warn) {
    bool locked = level_is_locked(level) || is_file_locked();
    if (locked && warn) show_locked_message(1);
    return locked;
}
// A box shown before the message module is in: the text goes to the terminal.
void default_error_box(const std::string& text, const std::string& title) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}
void ignore_rect(const rect&) {}
void ignore_kind(int) {}
void ignore_name(const std::string&) {}
std::optional<double> no_value(const std::string&, std::uint16_t) { return std::nullopt; }
std::string object_contents(std::uint16_t ref) { return get_object_contents(ref).value_or(""); }
std::int32_t no_color() { return 0; }
std::optional<std::string> no_undo_step(bool) { return std::nullopt; }
std::optional<std::vector<std::string>> no_objects(std::uint16_t, const std::string&, const std::vector<std::string>&,
                                                   int) {
    return std::nullopt;
}
void ignore_layout(std::uint16_t, int) {}
void ignore_action(std::int32_t) {}
int preferred_text_window() { return regi_get_int("Text", 1); }
void ignore_window(std::uint32_t) {}
int first_level() { return 1; }
void ignore_ref(std::uint16_t) {}
std::string same_text(const std::string& text) { return text; }
}  // namespace

std::function<int()> units_per_pixel = default_units_per_pixel;
std::function<int()> sequencer_panel_width = default_sequencer_panel_width;
std::function<void()> set_modified_flag = nothing;
std::function<void()> mark_document_modified = default_mark_document_modified;
std::function<bool()> is_file_locked = default_is_file_locked;
std::function<bool(int)> level_is_locked = default_level_is_locked;
std::function<bool(int, bool)> check_level_lock = default_check_level_lock;
std::function<void(const std::string&, const std::string&)> error_box = default_error_box;
std::function<void(const std::string&, const std::string&)> information_box = default_error_box;
std::function<void()> invalidate_marked = nothing;
std::function<void(const rect&)> invalidate_rect = ignore_rect;
std::function<void()> refresh_level_status = nothing;
std::function<void(int)> edit_command = ignore_kind;
std::function<void(const std::string&)> record_undo_entry = ignore_name;
std::function<std::optional<double>(const std::string&, std::uint16_t)> evaluate_object_text = no_value;
std::function<std::string(std::uint16_t)> get_rich_object_text = object_contents;
std::function<std::string(const std::string&)> hypertext_to_plain_text = same_text;
std::function<std::int32_t()> get_current_color = no_color;
std::function<std::optional<std::string>(bool)> newest_undo_step_name = no_undo_step;
std::function<std::optional<std::vector<std::string>>(std::uint16_t, const std::string&,
                                                      const std::vector<std::string>&, int)>
    create_objects_from_words = no_objects;
std::function<void(std::uint16_t, int)> layout_cluster_tree = ignore_layout;
std::function<void(std::int32_t)> set_default_object_action = ignore_action;
std::function<int()> default_text_window_type = preferred_text_window;
std::function<void()> process_pending_events = nothing;
std::function<void(std::uint32_t)> set_focus_quietly = ignore_window;
std::function<int()> current_view_level = first_level;
std::function<void(std::uint16_t)> copy_object_rich_text = ignore_ref;
std::function<void(const std::string&)> put_clipboard_text = ignore_name;

void reset_all() {
    units_per_pixel = default_units_per_pixel;
    sequencer_panel_width = default_sequencer_panel_width;
    set_modified_flag = nothing;
    mark_document_modified = default_mark_document_modified;
    is_file_locked = default_is_file_locked;
    level_is_locked = default_level_is_locked;
    check_level_lock = default_check_level_lock;
    error_box = default_error_box;
    information_box = default_error_box;
    invalidate_marked = nothing;
    invalidate_rect = ignore_rect;
    refresh_level_status = nothing;
    edit_command = ignore_kind;
    record_undo_entry = ignore_name;
    evaluate_object_text = no_value;
    get_rich_object_text = object_contents;
    hypertext_to_plain_text = same_text;
    get_current_color = no_color;
    newest_undo_step_name = no_undo_step;
    create_objects_from_words = no_objects;
    layout_cluster_tree = ignore_layout;
    set_default_object_action = ignore_action;
    default_text_window_type = preferred_text_window;
    process_pending_events = nothing;
    set_focus_quietly = ignore_window;
    current_view_level = first_level;
    copy_object_rich_text = ignore_ref;
    put_clipboard_text = ignore_name;
    reset_settings_hooks();
    reset_date_hooks();
    reset_sound_hooks();
    reset_window_services_hooks();
    reset_picture_hooks();
    reset_dialog_hooks();
    reset_dialog_geometry_hooks();
    reset_open_document_hooks();
    reset_save_document_hooks();
    reset_view_command_hooks();
    reset_menu_state_hooks();
    reset_menu_support_hooks();
}

}  // namespace mdr::hooks
