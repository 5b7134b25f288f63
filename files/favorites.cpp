// Favorite Files: the stored list in the setting "Favorite" and its modeless dialog. The
// list goes to and from the setting directly; the dialog stores the rows it shows, in
// display order, whenever it closes.
#include "files/favorites.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controls/control_bitmaps.h"
#include "controls/list_view.h"
#include "controls/list_view_events.h"
#include "files/file_state.h"
#include "files/more_files_dialog.h"
#include "platform/error.h"
#include "platform/gui/cursors.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/list_control.h"
#include "platform/gui/windows.h"
#include "platform/tables/ordered_table.h"
#include "shell/help/help.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"

namespace mdr {

namespace {

// ---------------------------------------------------------------- [SECTION] Template

using namespace favorites_ctl;
// The template and the registration in open_favorite_files share this name; the class has to be
// registered before a dialog with this host control is created.
constexpr const char* list_class = "listview_fav";
constexpr std::string_view favorite_setting = "Favorite";
// The stored form's table name.
constexpr std::string_view favorite_table = "f_";

using gui::control_kind;
const gui::control_template favorite_controls[] = {
    gui::fixed_control(list_id, control_kind::host, list_class, 4, 4, 242, 104),
    gui::fixed_control(new_window_box, control_kind::check_box, "Open in new window", 6, 114, 100, 10),
    gui::fixed_control(gui::ok_id, control_kind::default_button, "&Open", 4, 126, 40, 14),
    gui::fixed_control(add_button, control_kind::button, "Add", 52, 126, 40, 14),
    gui::fixed_control(delete_button, control_kind::button, "Delete", 96, 126, 40, 14),
    gui::fixed_control(rename_button, control_kind::button, "Rename", 140, 126, 40, 14),
    gui::fixed_control(gui::cancel_id, control_kind::button, "&Cancel", 196, 126, 40, 14),
    gui::fixed_control(resize_mark_id, control_kind::static_text, "", 242, 136, 8, 8),
};
// The size matches the resize mark, the template's last control: 242 + 8 gives the width 250 and
// 136 + 8 the height 144.
const gui::dialog_template favorite_dialog{favorite_files_dialog_id, "Favorite Files", 250, 144,
                                           gui::dialog_layout::fixed, true, favorite_controls};

// ---------------------------------------------------------------- [SECTION] State

// The favourites from the opening to the closing of the dialog (the stored form's f_).
ordered_table<favorite_row> favorites_;
// The last row id handed out.
std::int32_t count_fav_ = 0;
// As More Files: bit c set sorts column c descending; every bit but bit 0 set at opening.
std::uint32_t fav_sortseq_ = 0;
constexpr std::uint32_t all_but_bit_0 = 0xFFFFFFFEu;

// Increments first, so the first id after a reset is 1. The id of a deleted row is not handed out
// again while the dialog is open, which keeps ids unique in the list.
std::int32_t next_favorite_id() { return ++count_fav_; }

// The window test passes over a table row whose window no longer exists; otherwise a stale row
// would keep the dialog from being opened again.
std::optional<window_id> open_favorite_window() {
    const auto h = modelessdlg_inst_.find_first_if(
        [](const dialog_row& d) { return d.dialog_id == favorite_files_dialog_id && gui::is_window(d.win); });
    if (h == modelessdlg_inst_.npos) return std::nullopt;
    return modelessdlg_inst_[h].win;
}

// ---------------------------------------------------------------- [SECTION] List

lv_item favorite_item(std::int32_t id, const std::string& name, const std::string& location, bool exists) {
    lv_item item;
    item.id = id;
    item.text = name;
    item.large_bitmap = document_file_bitmap;
    item.small_bitmap = document_file_bitmap;
    // The order and the number of these texts matter when the list is stored: listed_favorites
    // takes the location from the first and recognises a row of this dialog by there being two.
    // The "Y" or "N" is for display and is not stored.
    item.sub_texts = {location, exists ? "Y" : "N"};
    return item;
}

// Turns favorites_ into list items, so the table must be filled before the list is created.
std::vector<lv_item> build_favorite_items() {
    std::vector<lv_item> items;
    // Restarting the counter gives the rows the ids 1 to n in stored order at each opening.
    count_fav_ = 0;
    for (const favorite_row& f : favorites_) {
        // Whether the file exists is looked up once, here. A file that appears or vanishes while
        // the dialog is open does not change its mark.
        lv_item item = favorite_item(next_favorite_id(), f.name, f.location, is_existing_file(f.location));
        if (item.id == 1) item.states = {1, 2};
        items.push_back(std::move(item));
    }
    return items;
}

// The one selected row's id; none for no selection or several.
std::optional<std::int32_t> single_selection(window_id host) {
    const std::vector<std::int32_t> ids = lv_get_selected_items(host);
    // Delete and Rename work on exactly one row, so several selected rows are treated like none.
    if (ids.size() != 1) return std::nullopt;
    return ids.front();
}

// Puts the keyboard focus in the list and starts editing the label of row id.
void edit_favorite_label(window_id host, std::int32_t id) {
    const std::optional<window_id> list = lv_get_control_window(host);
    if (!list) return;
    // An id is not a position: after sorting, the row with id 1 may stand anywhere, and editing
    // needs the position.
    const std::optional<int> row = gui::list_row_of_id(*list, id);
    if (!row) return;
    gui::set_focus(*list);
    gui::begin_list_edit(*list, *row);
}

// Each event is answered with false, label edits included. A new name therefore lives only in the
// list's item text until store_favorites reads it back at closing.
bool lv_favorite_files_cb(window_id host, const lv_event& e) {
    switch (e.kind) {
        case lv_event_kind::columnclick: sort_file_list(host, e.column, fav_sortseq_); return false;
        case lv_event_kind::dblclick: open_focused_file(host, new_window_box); return false;
        default: return false;
    }
}

// Handles the events of the host window around the list, while dlg_favorite_files_eh handles those
// of the dialog. At creation it builds the list from favorites_.
gui::result lv_favorite_files_eh(window_id host, const gui::event& e) {
    if (e.kind == gui::event_kind::create) {
        lv_create(host, lv_report_view,
                  {lv_style::show_selection_always, lv_style::edit_labels, lv_style::auto_arrange,
                   lv_style::single_selection},
                  file_list_columns(), build_favorite_items(), gui::cursor_code::shape, gui::cursor_code::shape,
                  lv_favorite_files_cb);
        return 0;
    }
    // The widths are saved before lv_handle_event receives the destroy event, while the list can
    // still be asked for them.
    if (e.kind == gui::event_kind::destroy) save_column_widths(host);
    return lv_handle_event(host, e);
}

// ---------------------------------------------------------------- [SECTION] Buttons

void add_current_document(window_id host) {
    const std::optional<current_file> current = current_file_name();
    // Without a current file there is nothing to add, and the button does nothing.
    if (!current) return;
    // Taken before the row is added, because rows count from 0: with three rows at positions 0 to
    // 2, the new one is at 3, which is the position asked for below.
    const int count = lv_get_item_count(host);
    // The name starts as the one split_path_lower yields, while the location keeps the full name
    // unchanged. Existing rows are not compared, so adding a document twice gives two rows.
    lv_add_item(host, favorite_item(next_favorite_id(), split_path_lower(current->full_name).name, current->full_name,
                                    true));
    const std::optional<std::int32_t> id = lv_get_item_id(host, count);
    if (id) edit_favorite_label(host, *id);
}

void delete_selected_favorite(window_id host) {
    const std::optional<std::int32_t> id = single_selection(host);
    if (!id) return;
    // The neighbour must be asked for before the deletion, since the search starts from the row
    // that is about to go.
    const std::int32_t next = lv_get_next_item(host, *id, lv_direction::below);
    lv_delete_item(host, *id);
    // An answer equal to the deleted id, or one of 65000 or more, is not taken as a row, and
    // nothing is selected then.
    if (next != *id && next < 65000) {
        lv_select_items(host, {next}, 1);
        lv_focus_item(host, next, 1);
    }
}

void rename_selected_favorite(window_id host) {
    if (const std::optional<std::int32_t> id = single_selection(host)) edit_favorite_label(host, *id);
}

// ---------------------------------------------------------------- [SECTION] Closing

// The rows the list shows, in display order; rows not of this dialog's making are left out.
std::vector<favorite_row> listed_favorites(window_id host) {
    std::vector<favorite_row> rows;
    // A host without a list yields no rows rather than a failing query below.
    if (!lv_find_info(host)) return rows;
    const int count = lv_get_item_count(host);
    for (int r = 0; r < count; ++r) {
        // Goes from position to id to item, so the result follows what the user sees after sorting
        // and not the order of the ids.
        const lv_item item = lv_get_item(host, lv_find_item_id(host, r));
        if (item.sub_texts.size() == 2) rows.push_back({item.text, item.sub_texts[0]});
    }
    return rows;
}

void store_favorites(window_id host) {
    // The table is rebuilt from the list because adds, deletes and renames during the dialog
    // change only the list, not favorites_.
    favorites_.clear();
    for (favorite_row& f : listed_favorites(host)) favorites_.push_back(std::move(f));
    std::vector<favorite_row> rows(favorites_.begin(), favorites_.end());
    // The settings store tells its own failure; the stored list then stays as it was.
    regi_set_str(favorite_setting, favorites_text(rows));
}

gui::result on_favorite_control(window_id dlg, const gui::event& e) {
    const window_id host = gui::host_window(dlg, list_id);
    // Both the host window and its list must exist before a button acts. Without them the buttons
    // still answer 0 and do nothing.
    const bool live = host != no_window && lv_find_info(host);
    switch (e.control_id) {
        case gui::ok_id:
            if (live) {
                // Open takes the same path as a double click on a row. Only the kind is set, as
                // the callback's dblclick case reads nothing else from the event.
                lv_event dbl;
                dbl.kind = lv_event_kind::dblclick;
                lv_favorite_files_cb(host, dbl);
            }
            return 0;
        case add_button:
            if (live && e.notify == gui::notify_code::clicked) add_current_document(host);
            return 0;
        case delete_button:
            if (live && e.notify == gui::notify_code::clicked) delete_selected_favorite(host);
            return 0;
        case rename_button:
            if (live && e.notify == gui::notify_code::clicked) rename_selected_favorite(host);
            return 0;
        default: return std::nullopt;
    }
}

gui::result dlg_favorite_files_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            // The sort directions start afresh with each dialog and are not carried over from the
            // last one.
            fav_sortseq_ = all_but_bit_0;
            dialog_open_hook(dlg, favorite_files_dialog_id, 1);
            // The box starts unchecked at each opening; its state is not remembered.
            gui::set_check(dlg, new_window_box, 0);
            return 0;
        case gui::event_kind::size:
            dialog_mouse_hook(dlg, e);  // places the resize mark; the controls follow here
            stretch_control_to_dialog(dlg, list_id, 24, 70);
            // The buttons share one distance to the bottom edge, so they stay in a row when the
            // dialog is resized. The check box has its own.
            for (int id : {add_button, delete_button, rename_button, gui::cancel_id, gui::ok_id})
                move_control_to_bottom_edge(dlg, id, 35);
            move_control_to_bottom_edge(dlg, new_window_box, 37);
            place_resize_mark(dlg);
            return 0;
        // Returns directly, so control events, Cancel among them, do not reach common_dialog_steps
        // at the end.
        case gui::event_kind::control: return on_favorite_control(dlg, e);
        case gui::event_kind::native:
            if (e.message == gui::native_message::help && e.lparam == list_id) {
                show_help_for_control(list_id);
                return 0;
            }
            break;
        case gui::event_kind::destroy: {
            // The list is still up: the dialog hears of its end before its controls go.
            const window_id host = gui::host_window(dlg, list_id);
            // The only place that stores the list. Add, Delete and Rename therefore need no saving
            // of their own.
            if (host != no_window) store_favorites(host);
            dialog_close_hook(dlg);
            return 0;
        }
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Stored form

std::string favorites_text(const std::vector<favorite_row>& rows) {
    std::string out;
    for (const favorite_row& f : rows) put_row(out, favorite_table, f);
    return out;
}

std::vector<favorite_row> read_favorites_text(std::string_view text) {
    // Rows are read into a local table first, so a text that fails halfway raises the error
    // without leaving part of its rows in favorites_.
    ordered_table<favorite_row> read;
    text_table_of<ordered_table<favorite_row>> table(favorite_table, read);
    // f_ is the only table offered to the reader, so only lines of that name have a place to go.
    text_table* tables[] = {&table};
    read_table_text(text, tables);
    return {read.begin(), read.end()};
}

// ---------------------------------------------------------------- [SECTION] Opening

bool open_favorite_files(window_id owner) {
    // One window only: two would each store their own list, the last one closed winning.
    if (const std::optional<window_id> open = open_favorite_window()) {
        // The open dialog keeps its list with the unsaved changes; the setting is not read again.
        gui::raise_window(*open);
        gui::set_focus(*open);
        return true;
    }
    // store_favorites leaves the last dialog's rows in the table. Without this, reading the
    // setting would append them a second time.
    favorites_.clear();
    try {
        for (favorite_row& f : read_favorites_text(regi_get_str(favorite_setting))) favorites_.push_back(std::move(f));
    } catch (const numbered_error& e) {
        favorites_.clear();
        report_error("Loading %s", favorite_setting, e.number());
        // Returning before the dialog exists matters: its destroy event would store the empty list
        // over the text that could not be read.
        return false;
    }
    // The class stays registered after the dialog closes, so a later opening skips this.
    if (!gui::is_host_class(list_class)) gui::register_host_class(list_class, lv_favorite_files_eh);
    const window_id dlg = gui::create_modeless_dialog(favorite_dialog, owner, dlg_favorite_files_eh);
    return dlg != no_window && gui::is_window(dlg);
}

}  // namespace mdr
