// Find Objects: the dialog, the building of its list, what a row does when chosen, sorting,
// Copy, and Global Replace.
//
// [SECTION] Controls   [SECTION] Building   [SECTION] Rows   [SECTION] Global Replace   [SECTION] Dialog
#include "entities/find_objects_dialog.h"
#include "shell/state/change_marks.h"

#include <set>
#include <vector>

#include "controls/list_view_events.h"
#include "controls/list_view_text.h"
#include "document/entities.h"
#include "document/level_masks.h"
#include "document/records.h"
#include "entities/object_services.h"
#include "files/file_state.h"
#include "files/workflow.h"
#include "levels/level_services.h"
#include "platform/error.h"
#include "platform/gui/cursors.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/message_box.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "shell/state/undo_queue.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"
#include "shell/util/strings.h"
#include "viewport/level_navigation.h"

namespace mdr {

namespace find_objects {

object_filter_row filter_;
int count_ = 0;
// At each opening: the first click on "ID" sorts descending, on any other column ascending.
constexpr std::uint32_t first_sort_mask = 0xFFFFFFFC;
std::uint32_t sortseq_ = first_sort_mask;

std::array<lv_column, 8> lv_column_ = {{
    {"ID", 110, lv_alignment::left},
    {"Shape", 50, lv_alignment::left},
    {"Color", 30, lv_alignment::right},
    {"Lev", 30, lv_alignment::right},
    {"Action", 90, lv_alignment::left},
    {"Ref", 35, lv_alignment::right},
    {"File", 80, lv_alignment::left},
    {"Content", 220, lv_alignment::left},
}};

}  // namespace find_objects

using namespace find_objects;

namespace {

// ---------------------------------------------------------------- [SECTION] Controls

constexpr const char* list_class = "listview_obj";
// The ">>" button: the narrow form ends this far right of the button, the wide one this far.
constexpr int narrow_units = 50;
constexpr int wide_units = 250;
// Size rules: right margins in dialog units, bottom distances in pixels.
constexpr int pattern_right_margin = 25;
constexpr int count_bottom_px = 26;
constexpr int list_right_margin = 24;
constexpr int list_bottom_px = 48;
// File names of the folder search named in one error box at most.
constexpr std::size_t most_named_files = 5;

using gui::control_kind;
using gui::fixed_control;
namespace cs = gui::control_style;

const gui::control_template find_controls_[] = {
    fixed_control(10433, control_kind::static_text, "Find texts", 5, 6, 45, 10),
    fixed_control(find_ctl::find, control_kind::edit, "", 52, 4, 118, 13),
    fixed_control(10439, control_kind::static_text, "Replace texts", 5, 21, 45, 10),
    fixed_control(find_ctl::replace, control_kind::edit, "", 52, 19, 118, 13),
    fixed_control(gui::cancel_id, control_kind::button, "&Close", 175, 4, 45, 13),
    fixed_control(find_ctl::replace_all, control_kind::button, "ReplaceAll", 175, 19, 45, 13),
    fixed_control(find_ctl::global, control_kind::check_box, "Global", 5, 36, 35, 10),
    fixed_control(find_ctl::causes, control_kind::check_box, "Causes", 44, 36, 38, 10),
    fixed_control(find_ctl::effects, control_kind::check_box, "Effects", 86, 36, 38, 10),
    fixed_control(find_ctl::copy, control_kind::button, "Copy", 175, 34, 25, 12),
    fixed_control(find_ctl::extend, control_kind::button, ">>", 203, 34, 17, 12),
    fixed_control(find_ctl::pattern, control_kind::edit, "", 5, 50, 225, 12, cs::read_only),
    fixed_control(find_ctl::list, control_kind::host, list_class, 5, 66, 226, 110),
    fixed_control(find_ctl::count, control_kind::edit, "", 5, 181, 100, 12, cs::read_only),
};

const gui::dialog_template find_template_{find_objects_dialog_id, "Find Objects", 255, 198, gui::dialog_layout::fixed,
                                          true, find_controls_};

// Set while the program writes the controls, whose notes must not rebuild the list.
bool filling_ = false;
// Files of the folder search already named in an error box while the dialog is open.
std::set<std::string> reported_files_;

window_id list_host(window_id dlg) { return gui::host_window(dlg, find_ctl::list); }

void show_state(window_id dlg) {
    gui::set_control_text(dlg, find_ctl::count, "Total items = " + std::to_string(count_));
    gui::enable_control(dlg, find_ctl::pattern, gui::get_check(dlg, find_ctl::global) == 1);
}

// ---------------------------------------------------------------- [SECTION] Building

bool on_list_event(window_id host, const lv_event& e);

// One error box for the files of this build that could not be read and were not named yet.
void report_skipped(const std::vector<std::pair<std::string, int>>& skipped) {
    std::string names;
    int number = 0;
    std::size_t named = 0;
    for (const auto& [path, error] : skipped) {
        if (!reported_files_.insert(path).second) continue;
        if (named == 0) number = error;
        if (named < most_named_files) names += (named == 0 ? "" : ", ") + path;
        ++named;
    }
    if (named == 0) return;
    if (named > most_named_files) names += " and " + std::to_string(named - most_named_files) + " more";
    report_error("Loading %s", names, number);
}

std::vector<lv_item> find_rows() {
    std::vector<lv_item> items;
    const std::optional<current_file> current = current_file_name();
    const std::string current_name = current ? split_path_lower(current->full_name).name : std::string();
    if (filter_.global == 0) {
        list_found_objects(j_, b_, filter_, current_name, items);
        return items;
    }
    std::vector<std::pair<std::string, int>> skipped;
    for (const std::string& path : folder_search_files(filter_.pattern)) {
        const std::string name = split_path_lower(path).name;
        // The open document as it stands, not as it was last saved.
        if (current && path == current->full_name) {
            list_found_objects(j_, b_, filter_, name, items);
            continue;
        }
        int error = 0;
        if (const std::optional<file_objects> f = read_file_objects(path, error))
            list_found_objects(f->objects, f->links, filter_, name, items);
        else
            skipped.emplace_back(path, error);
    }
    report_skipped(skipped);
    return items;
}

void keep_column_widths(window_id host) {
    if (!lv_find_info(host)) return;
    for (std::size_t c = 0; c < lv_column_.size(); ++c)
        lv_column_[c] = refresh_column_width(host, static_cast<int>(c) + 1, lv_column_[c]);
}

void build_list(window_id host) {
    keep_column_widths(host);
    std::vector<lv_item> items = find_rows();
    count_ = static_cast<int>(items.size());
    lv_create(host, lv_report_view,
              {lv_style::show_selection_always, lv_style::auto_arrange, lv_style::sort_ascending, lv_style::single_selection},
              {lv_column_.begin(), lv_column_.end()}, std::move(items), gui::cursor_code::shape, gui::cursor_code::shape,
              on_list_event);
}

void rebuild(window_id dlg) {
    const window_id host = list_host(dlg);
    if (host != no_window) build_list(host);
    show_state(dlg);
}

// ---------------------------------------------------------------- [SECTION] Rows

// Goes to the Object of a row, opening its document first when it lies in another file of
// the folder. False when the row is not one the builder made or the switch did not happen.
bool go_to_row(window_id host, std::int32_t id) {
    lv_item item;
    try {
        item = lv_get_item(host, id);
    } catch (const numbered_error&) {
        return false;
    }
    if (item.sub_texts.size() != 7) return false;
    const std::optional<int> ref = parse_int(trim_leading(item.sub_texts[4], " "));
    if (!ref || *ref < 0 || *ref > 0xFFFF) return false;
    if (const std::optional<current_file> current = current_file_name()) {
        const std::string path = current->folder + item.sub_texts[5];
        if (path != current->full_name) {
            // The dialog never asked when it opened: the changes are offered for saving now.
            if (ask_save_changes() == 3) return false;
            if (!switch_to_document(path)) return false;
        }
    }
    const object_row* o = j_.find(by_key, static_cast<std::uint16_t>(*ref));
    if (!o) return false;
    go_to_level(o->x, o->y, o->level);
    return true;
}

bool on_list_event(window_id host, const lv_event& e) {
    switch (e.kind) {
        case lv_event_kind::columnclick: {
            if (count_ > most_sorted_rows) {
                seams::user_output.error_box("Use Filter to reduce number of items to <500 before sorting", "Sorting");
                return false;
            }
            const int column = e.column;
            sortseq_ ^= std::uint32_t{1} << (column & 31);
            lv_sort_items(host, column, [](window_id h, std::int32_t a, std::int32_t b, int col) -> std::optional<bool> {
                const std::optional<int> r = compare_list_view_rows(sortseq_, h, a, b, col);
                if (!r) return std::nullopt;
                return *r == 1;
            });
            return false;
        }
        case lv_event_kind::selected:
            if (e.on_off == 1) go_to_row(host, e.id);
            return false;
        case lv_event_kind::dblclick: {
            const std::int32_t id = lv_get_focused_item(host);
            if (id == lv_no_item || !go_to_row(host, id)) return false;
            // The row may have opened another document: its Ref names the Object there.
            const std::optional<int> ref = parse_int(trim_leading(lv_get_item(host, id).sub_texts[4], " "));
            object_action_descriptor(static_cast<std::uint16_t>(*ref));
            return false;
        }
        default: return false;
    }
}

gui::result list_class_eh(window_id host, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create: build_list(host); return 0;
        case gui::event_kind::destroy:
            keep_column_widths(host);
            return lv_handle_event(host, e);
        default: return lv_handle_event(host, e);
    }
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Global Replace

bool run_global_replace(const std::string& old_text, const std::string& new_text) {
    const std::vector<object_row> rows =
        global_replace_rows(j_, b_, filter_, old_text, new_text,
                            [](int level) { return !check_level_lock(level, false) && !level_is_hidden(level); });
    if (rows.empty()) return false;
    // The step keeps the marked Objects' rows: every changed one is marked before it opens.
    for (const object_row& r : rows)
        if (!marked_obj_.find(by_key, r.ref)) mark_object(r.ref);
    undo_step step("Global Replace");
    for (const object_row& r : rows) set_object(r);
    step.close();
    mark_document_changed();
    return true;
}

// ---------------------------------------------------------------- [SECTION] Dialog

namespace {

// What Select all Objects does before the replace: every Object on a shown level marked
// alone.
void select_objects_on_shown_levels() {
    clear_marks();
    if (!only_window(view_inst_)) return;
    mark_visible_objects(0);
    mark_marked_changed();
}

void ask_replace_all(window_id dlg) {
    const std::string old_text = gui::get_control_text(dlg, find_ctl::find);
    const std::string new_text = gui::get_control_text(dlg, find_ctl::replace);
    // An empty Find text would match everywhere; the button waits for a text.
    if (old_text.empty()) return;
    const std::string question = "Replace all \"" + old_text + "\" by  \"" + new_text + "\" in IDs and contents of listed Objects?";
    if (gui::message_box(question, "Global Replace", gui::box_icon::question, gui::box_buttons::yes_no, dlg) !=
        gui::box_answer::yes)
        return;
    select_objects_on_shown_levels();
    run_global_replace(old_text, new_text);
    mark_view_changed();
    gui::end_dialog(dlg, gui::cancel_id);
}

void enable_replace_all(window_id dlg) {
    gui::enable_control(dlg, find_ctl::replace_all,
                        filter_.global == 0 && !gui::get_control_text(dlg, find_ctl::find).empty());
}

void on_create(window_id dlg) {
    sortseq_ = first_sort_mask;
    reported_files_.clear();
    filling_ = true;
    // The controls show the filter the first list was built from (the Find text as kept, in
    // lower case).
    gui::set_control_text(dlg, find_ctl::find, filter_.find);
    gui::set_check(dlg, find_ctl::global, filter_.global);
    gui::set_check(dlg, find_ctl::causes, filter_.causes);
    gui::set_check(dlg, find_ctl::effects, filter_.effects);
    gui::set_control_text(dlg, find_ctl::pattern, filter_.pattern);
    filling_ = false;
    dialog_open_hook(dlg, find_objects_dialog_id, 1);
    gui::enable_control(dlg, find_ctl::replace_all, false);
    restore_dialog_extension(dlg, find_objects_dialog_id, find_ctl::extend);
    show_state(dlg);
}

void follow_size(window_id dlg) {
    stretch_control_to_dialog(dlg, find_ctl::pattern, pattern_right_margin, 0);
    move_control_to_bottom_edge(dlg, find_ctl::count, count_bottom_px);
    stretch_control_to_dialog(dlg, find_ctl::list, list_right_margin, list_bottom_px);
}

gui::result on_control(window_id dlg, const gui::event& e) {
    if (filling_) return 0;
    const int id = e.control_id;
    if (id == find_ctl::find) {
        if (e.notify != gui::notify_code::text_changed) return 0;
        filter_.find = ascii_lower(gui::get_control_text(dlg, find_ctl::find));
        enable_replace_all(dlg);
        rebuild(dlg);
        return 0;
    }
    if (e.notify != gui::notify_code::clicked) return std::nullopt;
    switch (id) {
        case find_ctl::global:
            filter_.global = gui::get_check(dlg, find_ctl::global);
            enable_replace_all(dlg);
            rebuild(dlg);
            return 0;
        case find_ctl::causes:
            filter_.causes = gui::get_check(dlg, find_ctl::causes);
            rebuild(dlg);
            return 0;
        case find_ctl::effects:
            filter_.effects = gui::get_check(dlg, find_ctl::effects);
            rebuild(dlg);
            return 0;
        case find_ctl::copy:
            if (lv_find_info(list_host(dlg))) copy_list_view_to_clipboard(list_host(dlg), count_);
            return 0;
        case find_ctl::extend:
            toggle_dialog_extension(dlg, find_ctl::extend, extension_units(narrow_units), find_ctl::extend,
                                    extension_units(wide_units));
            return 0;
        case find_ctl::replace_all: ask_replace_all(dlg); return 0;
        default: return std::nullopt;
    }
}

gui::result dlg_find_objects_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create: on_create(dlg); return 0;
        case gui::event_kind::update: show_state(dlg); return std::nullopt;
        case gui::event_kind::size:
            follow_size(dlg);
            return common_dialog_steps(dlg, e);
        case gui::event_kind::control: return on_control(dlg, e);
        case gui::event_kind::destroy:
            filter_.pattern.clear();
            filter_.global = 0;
            dialog_close_hook(dlg);
            mark_view_changed();
            return std::nullopt;
        default: return common_dialog_steps(dlg, e);
    }
}

}  // namespace

std::optional<window_id> find_objects_window() {
    auto h = modelessdlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == find_objects_dialog_id; });
    if (h == decltype(modelessdlg_inst_)::npos || !gui::is_window(modelessdlg_inst_[h].win)) return std::nullopt;
    return modelessdlg_inst_[h].win;
}

void open_find_objects(window_id parent) {
    if (find_objects_window()) return;
    if (!gui::is_host_class(list_class)) gui::register_host_class(list_class, list_class_eh);
    if (filter_.pattern.empty()) {
        const std::optional<current_file> current = current_file_name();
        filter_.pattern = (current ? current->folder : std::string()) + "*.mdr";
    }
    gui::create_modeless_dialog(find_template_, parent, dlg_find_objects_eh);
}

}  // namespace mdr
