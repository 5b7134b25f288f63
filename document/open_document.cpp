// Opening a document: the loading step, the new-document template, and the restoration of
// the window state that the document saved.
#include "document/open_document.h"

#include "document/entities.h"
#include "document/file_format.h"
#include "document/migration.h"
#include "document/object_shapes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/record_bits.h"
#include "document/record_utils.h"
#include "document/records.h"
#include "platform/error.h"
#include "platform/gui/message_box.h"
#include "platform/tables/text_rows.h"
#include "shell/error_reporter.h"
#include "shell/hooks.h"
#include "shell/numeric.h"
#include "shell/file_utils.h"
#include "shell/settings.h"
#include "shell/state_tables.h"

namespace mdr::hooks {

namespace {
void nothing() {}
void ignore_int(std::int32_t) {}
void ignore_two(int, std::int32_t) {}
std::optional<std::string> same_name(const std::string& name) {
    if (name.empty()) return std::nullopt;
    return name;
}
void ignore_view_change(int, int, std::int32_t) {}
void ignore_sound(const std::string&) {}
// Until the toolbar keeps the current colour, it is the one the document stored.
std::int32_t first_palette_index() { return get_para(para::current_colour); }
}  // namespace

std::function<void(std::int32_t)> play_transition_effect;
std::function<std::optional<std::string>(const std::string&)> resolve_document_name;
std::function<void()> reset_mouse_over_state;
std::function<void()> clear_undo_history;
std::function<void()> clear_view_history;
std::function<void()> release_ltrb_suspend;
std::function<void()> rebuild_slot_fonts;
std::function<void()> sync_view_menu_checks;
std::function<void(int, int)> set_status_item;
std::function<void(int)> layout_status_bar;
std::function<void(int, int, std::int32_t)> apply_view_change;
std::function<void()> restore_user_colors;
std::function<void()> load_level_masks;
std::function<void(std::int32_t)> select_toolbar_color;
std::function<void(int, std::int32_t)> set_current_tool;
std::function<void()> invalidate_toolbox;
std::function<void()> restore_view_position;
std::function<void(const std::string&)> play_open_sound;
std::function<void(int, std::int32_t)> auto_open_overview;
std::function<void()> refresh_sequencer_on_load;
std::function<void()> clear_modified_flag;
std::function<std::int32_t()> current_palette_index;

void reset_open_document_hooks() {
    play_transition_effect = ignore_int;
    resolve_document_name = same_name;
    reset_mouse_over_state = nothing;
    clear_undo_history = nothing;
    clear_view_history = nothing;
    release_ltrb_suspend = nothing;
    rebuild_slot_fonts = nothing;
    sync_view_menu_checks = nothing;
    set_status_item = [](int, int) {};
    layout_status_bar = [](int) {};
    apply_view_change = ignore_view_change;
    restore_user_colors = nothing;
    load_level_masks = nothing;
    select_toolbar_color = ignore_int;
    set_current_tool = ignore_two;
    invalidate_toolbox = nothing;
    restore_view_position = nothing;
    play_open_sound = ignore_sound;
    auto_open_overview = ignore_two;
    refresh_sequencer_on_load = nothing;
    clear_modified_flag = nothing;
    current_palette_index = first_palette_index;
}

namespace {
// Sets the defaults before main runs, as the other hooks of the base are.
const bool defaults_set = (reset_open_document_hooks(), true);
}  // namespace

}  // namespace mdr::hooks

namespace mdr {

namespace {

// The open document as file text, so that it can be put back when a new one fails to
// load. The writer's text always reads back (an empty binary included). O(rows).
std::string document_snapshot() { return write_table_text(document_table_set()); }

void restore_document(const std::string& snapshot) {
    clear_document_tables();
    read_table_text(snapshot, document_table_set());
}

void add_param(std::int32_t code, std::int32_t value) { p_.push_back({code, value}); }

void replace_param_at_end(std::int32_t code, std::int32_t value) {
    p_.erase_key(by_key, code_key(code));
    add_param(code, value);
}

object_row template_object(std::uint16_t ref, std::int32_t x, std::int32_t y, std::int32_t color) {
    object_row o;
    o.ref = ref;
    o.id = "Level " + std::to_string(ref);
    o.level = ref;
    o.x = x;
    o.y = y;
    o.color = color;
    o.shape = object_shape::ellipse;
    o.size = 15;
    o.style = object_style::new_object;
    return o;
}

// Fills the emptied document tables from file. False after reporting a reading error; the
// tables then hold the rows read before the faulty line, for the caller to discard.
bool fill_document_tables(const std::string& file) {
    if (file.empty()) return true;
    int kind = regi_get_int("File", 2);
    if (file.ends_with(untitled_document_name) && kind < 3) {
        add_template_rows(regi_get_int("File", 1), kind, hooks::current_palette_index());
        return true;
    }
    // A long read shows its progress, and its Cancel keeps the document that was open.
    gui::progress_box progress("Opening File", "Reading " + split_path_lower(file).name + " ...",
                               only_window(main_inst_).value_or(no_window));
    try {
        read_document_file(file, nullptr, [&](std::uint64_t done, std::uint64_t total) {
            return progress.step(done, total);
        });
        return true;
    } catch (const numbered_error& e) {
        if (e.number() != read_cancelled) report_error("Loading %s", file, e.number());
        return false;
    }
}

// The window state the document saved, applied to the windows of the program.
void restore_window_state() {
    hooks::rebuild_slot_fonts();
    hooks::sync_view_menu_checks();
    unpack_points();
    hooks::set_status_item(2, 0);
    hooks::layout_status_bar(1);
    std::int32_t zoom = get_para(para::zoom);
    hooks::apply_view_change(11, 24, zoom);
    hooks::restore_user_colors();
    hooks::load_level_masks();
    hooks::select_toolbar_color(get_para(para::current_colour));
    hooks::set_current_tool(4, get_para(para::object_tool));
    hooks::set_current_tool(5, get_para(para::link_form_tool));
    // A stored value can be anything a file held: the sum stays in the int range.
    hooks::set_current_tool(3, saturate_int(std::int64_t{get_para(para::point_style_tool)} + 1));
    hooks::set_current_tool(6, get_para(para::line_width_tool));
    hooks::invalidate_toolbox();
    hooks::restore_view_position();
    hooks::play_open_sound(get_string_para(para::opening_sound));
    hooks::auto_open_overview(regi_get_int("Pref", 14), zoom);
    hooks::refresh_sequencer_on_load();
}

}  // namespace

void add_template_rows(std::int32_t background, std::int32_t kind, std::int32_t color) {
    add_param(para::current_colour, color);
    add_param(para::file_format, file_format_number::current);
    j_.push_back(template_object(1, 0, 0, color));
    add_param(para::object_count, 1);
    add_param(para::lower_levels_shown, 1);
    add_param(para::background_colour, background);
    add_param(para::lower_level_step, kind == 2 ? 25 : 0);
    if (kind == 1 || kind == 2) {
        j_.push_back(template_object(2, -300, -200, color));
        j_.push_back(template_object(3, 300, -200, color));
        add_param(para::highest_level, 3);
        replace_param_at_end(para::object_count, 3);
        replace_param_at_end(para::lower_levels_shown, 0);
    }
    if (kind == 1) add_param(para::shadow_light, 1);
}

bool load_document(const std::string& file) {
    std::string before = document_snapshot();
    clear_document_tables();
    if (fill_document_tables(file)) return true;
    restore_document(before);
    return false;
}

bool open_document(const std::string& name) {
    hooks::play_transition_effect(get_para(para::slideshow_effect));
    std::optional<std::string> file = hooks::resolve_document_name(name);
    if (!file) return false;
    hooks::reset_mouse_over_state();
    clear_marks();

    // The new document is read and checked beside the old one, which comes back whole
    // when the file cannot be read or is of a newer format.
    std::string before = document_snapshot();
    clear_document_tables();
    bool loaded = fill_document_tables(*file);
    version_check check = version_check::current;
    if (loaded) check = check_file_version(get_para(para::file_format), *file);
    if (!loaded || check == version_check::refused) {
        restore_document(before);
        return false;
    }

    traversed_.clear();
    toggle_blink_.clear();
    hooks::clear_undo_history();
    hooks::clear_view_history();
    hooks::release_ltrb_suspend();
    restore_window_state();
    hooks::clear_modified_flag();
    if (check == version_check::converted) hooks::set_modified_flag();
    return true;
}

}  // namespace mdr
