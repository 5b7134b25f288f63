// The More Files dialog: the opened-files list newest first with each file's name, location
// and whether it still exists; a double click or Open opens the focused row here or in a
// second program window. The column widths and the opening are shared with Favorite Files.
#include "files/more_files_dialog.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controls/control_bitmaps.h"
#include "controls/list_view.h"
#include "controls/list_view_events.h"
#include "controls/list_view_text.h"
#include "files/file_state.h"
#include "files/linked_files.h"
#include "files/paths.h"
#include "files/workflow.h"
#include "platform/error.h"
#include "platform/files/program_instance.h"
#include "platform/gui/cursors.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/windows.h"
#include "platform/tables/ordered_table.h"
#include "shell/help/help.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"

namespace mdr {

namespace {

// ---------------------------------------------------------------- [SECTION] Columns

struct lv_column_row {
    std::int32_t index = 0;
    lv_column column;
};

// The built-in columns; the widths change as the user leaves them, until the program ends.
ordered_table<lv_column_row> make_columns() {
    ordered_table<lv_column_row> t;
    t.push_back({0, {"Name", 125, lv_alignment::left}});
    t.push_back({1, {"Location", 250, lv_alignment::left}});
    t.push_back({2, {"Exist", 40, lv_alignment::left}});
    return t;
}

ordered_table<lv_column_row>& lv_column_() {
    static ordered_table<lv_column_row> columns = make_columns();
    return columns;
}

// ---------------------------------------------------------------- [SECTION] Template

using namespace more_files_ctl;
constexpr const char* list_class = "listview_more";

using gui::control_kind;
const gui::control_template more_controls[] = {
    gui::fixed_control(list_id, control_kind::host, list_class, 4, 4, 242, 104),
    gui::fixed_control(new_window_box, control_kind::check_box, "Open in new window", 6, 114, 100, 10),
    gui::fixed_control(gui::ok_id, control_kind::default_button, "&Open", 140, 126, 50, 14),
    gui::fixed_control(gui::cancel_id, control_kind::button, "&Cancel", 196, 126, 50, 14),
    gui::fixed_control(resize_mark_id, control_kind::static_text, "", 242, 136, 8, 8),
};
const gui::dialog_template more_dialog{more_files_dialog_id, "More Files", 250, 144, gui::dialog_layout::fixed, true,
                                       more_controls};

// ---------------------------------------------------------------- [SECTION] State

// The id of the next row while the list is built.
std::int32_t count_more_ = 0;
// Bit c set sorts column c (1-based) descending; every bit but bit 0 is set at opening, so
// that a first click on a column sorts it ascending.
std::uint32_t more_sortseq_ = 0;
constexpr std::uint32_t all_but_bit_0 = 0xFFFFFFFEu;

// ---------------------------------------------------------------- [SECTION] List

std::vector<lv_item> build_more_items() {
    std::vector<lv_item> items;
    count_more_ = 1;
    for (const opened_file_row& row : openedmdr_) {
        lv_item item;
        item.id = count_more_++;
        item.text = split_path_lower(row.name).name;
        item.large_bitmap = document_file_bitmap;
        item.small_bitmap = document_file_bitmap;
        if (item.id == 1) item.states = {1, 2};
        item.sub_texts = {row.name, is_existing_file(row.name) ? "Y" : "N"};
        items.push_back(std::move(item));
    }
    return items;
}

bool lv_more_files_cb(window_id host, const lv_event& e) {
    switch (e.kind) {
        case lv_event_kind::columnclick: sort_file_list(host, e.column, more_sortseq_); return false;
        case lv_event_kind::dblclick: open_focused_file(host, new_window_box); return false;
        default: return false;
    }
}

gui::result lv_more_files_eh(window_id host, const gui::event& e) {
    if (e.kind == gui::event_kind::create) {
        lv_create(host, lv_report_view,
                  {lv_style::show_selection_always, lv_style::auto_arrange, lv_style::single_selection},
                  file_list_columns(), build_more_items(), gui::cursor_code::shape, gui::cursor_code::shape, lv_more_files_cb);
        return 0;
    }
    if (e.kind == gui::event_kind::destroy) save_column_widths(host);
    return lv_handle_event(host, e);
}

gui::result dlg_more_files_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            more_sortseq_ = all_but_bit_0;
            dialog_open_hook(dlg, more_files_dialog_id, 0);
            gui::set_check(dlg, new_window_box, 0);
            return 0;
        case gui::event_kind::size:
            dialog_mouse_hook(dlg, e);  // places the resize mark; the controls follow here
            stretch_control_to_dialog(dlg, list_id, 24, 70);
            move_control_to_bottom_edge(dlg, new_window_box, 37);
            move_control_to_bottom_edge(dlg, gui::cancel_id, 35);
            move_control_to_bottom_edge(dlg, gui::ok_id, 35);
            place_resize_mark(dlg);
            return 0;
        case gui::event_kind::control:
            if (e.control_id == gui::ok_id) {
                if (e.notify == gui::notify_code::clicked) {
                    const window_id host = gui::host_window(dlg, list_id);
                    if (host != no_window && lv_find_info(host)) {
                        lv_event dbl;
                        dbl.kind = lv_event_kind::dblclick;
                        lv_more_files_cb(host, dbl);
                    }
                }
                return 0;
            }
            return std::nullopt;
        case gui::event_kind::native:
            if (e.message == gui::native_message::help && e.lparam == list_id) {
                show_help_for_control(list_id);
                return 0;
            }
            break;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Shared with Favorite Files

std::vector<lv_column> file_list_columns() {
    std::vector<lv_column> out;
    for (const lv_column_row& r : lv_column_()) out.push_back(r.column);
    return out;
}

void sort_file_list(window_id host, int column, std::uint32_t& sortseq) {
    sortseq ^= std::uint32_t{1} << (column & 31);
    const std::uint32_t mask = sortseq;
    lv_sort_items(host, column, [mask](window_id h, std::int32_t id1, std::int32_t id2, int c) -> std::optional<bool> {
        const std::optional<int> r = compare_list_view_rows(mask, h, id1, id2, c);
        if (!r) return std::nullopt;
        return *r == 1;
    });
}

void save_column_widths(window_id host) {
    if (!lv_find_info(host)) return;
    ordered_table<lv_column_row>& columns = lv_column_();
    for (std::int32_t index = 0; index <= 30; ++index) {
        const auto h = columns.find_first_if([index](const lv_column_row& r) { return r.index == index; });
        if (h == columns.npos) continue;
        lv_column_row row = columns.take(h);
        try {
            row.column = refresh_column_width(host, index + 1, row.column);
        } catch (const numbered_error&) {
            // A list with fewer columns keeps the width it was given.
        }
        columns.push_back(std::move(row));
    }
}

bool open_second_program_window(const std::string& name) {
    if (name.starts_with("http://")) {
        seams::user_output.error_box("File cannot be on Web", "Open 2nd MindaraFile");
        return false;
    }
    const std::optional<std::string> resolved = resolve_linked_file(name);
    if (!resolved) return false;
    // A stored list without the frame's rectangle is not this program's: nothing starts.
    std::vector<int> window = regi_get_list("Window");
    if (window.size() < 4) return false;
    for (std::size_t i = 0; i < 4; ++i) window[i] += 50;
    regi_set_list("Window", window);
    // "--": the name is a document even when it reads like a switch.
    if (start_program_instance({"--", *resolved})) return true;
    report_error("Opening %s", *resolved, 0);
    return false;
}

bool open_listed_document(const std::string& location, int new_window) {
    if (new_window == 1) return open_second_program_window(location);
    return open_document_file(location) == 1;
}

void open_focused_file(window_id host, int new_window_id) {
    const std::int32_t id = lv_get_focused_item(host);
    if (id == lv_no_item) return;
    const lv_item item = lv_get_item(host, id);
    if (item.sub_texts.size() != 2) return;
    const window_id dlg = gui::parent_window(host);
    // A failed opening keeps the dialog, so that another row can be tried.
    if (open_listed_document(item.sub_texts[0], gui::get_check(dlg, new_window_id)) && gui::is_window(dlg))
        gui::end_dialog(dlg, gui::ok_id);
}

bool open_more_files(window_id owner) {
    gui::register_host_class(list_class, lv_more_files_eh);
    const int code = gui::run_modal_dialog(more_dialog, owner, dlg_more_files_eh);
    gui::unregister_host_class(list_class);
    return code == gui::ok_id;
}

}  // namespace mdr
