// The File Settings dialog: its template, the list of locations with its in-place edits and
// Browse, and OK, which writes only the settings whose text changed.
#include "files/file_settings_dialog.h"
#include "shell/state/change_marks.h"

#include <array>
#include <optional>
#include <string_view>

#include "controls/control_bitmaps.h"
#include "controls/list_view_text.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "files/paths.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/list_control.h"
#include "platform/gui/message_box.h"
#include "shell/help/help.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"

namespace mdr {

namespace file_settings {

// The working copy of the locations. It is filled when the list is created, changed by lv_cb,
// written to the settings only after OK, and emptied when the dialog is done.
ordered_table<fileset_row> fileset_;
// The row number that Browse and Edit act on. It keeps the last selected row even when that row is
// deselected.
std::int32_t curr_lv_sel_ = 1;
// Not constant, because the host's destroy event writes the current widths back; the next opening
// in the same run then starts with them.
lv_column lv_column_[2] = {{"Location", 320, lv_alignment::left}, {"File or Path", 120, lv_alignment::left}};

}  // namespace file_settings

using namespace file_settings;

namespace {

using gui::control_kind;
namespace ctl = file_settings_ctl;

constexpr std::string_view host_class = "listview_filesettings";
constexpr int drag_cursor = 11514;
// Must stay equal to the number of the "TempFile" row in locations_, since fill_fileset picks the
// special case by it.
constexpr int temp_row = 2;
// Longer names cannot be opened on Linux (PATH_MAX includes the final zero).
constexpr std::size_t longest_location = 4095;

// One fixed line of the list. The row number serves as item id, as key into fileset_ and as index
// into shown_at_open_; the keyword names the setting that is read and written.
struct location_row {
    std::int32_t row;
    std::string_view label;
    std::string_view keyword;
    std::string_view mask;
};

// row   label                      setting keyword    mask (empty: a folder)
constexpr location_row locations_[] = {
    {1, "Home File",             "HomeFile",       "*.mdr"},
    {2, "Temporary File",        "TempFile",       "*.tmp"},
    {3, "URL Archive",           "URLlog",         ""},
    {4, "Checklist Index(Std)",  "Checklist",      "*.kba"},
    {5, "Checklist Index(User)", "ChecklistUser",  "*.kba"},
    {6, "Custom Dictionary",     "CustDictionary", "*.kba"},
    {7, "Question File",         "Question",       "*.kba"},
    {8, "To Do File",            "TodoFile",       "*.mdr"},
};
// A guard for the two arrays below, which depend on the count. A ninth location needs an entry in
// store_order, or OK would not store it, and a tenth element in shown_at_open_, or index 9 would
// lie past its end.
static_assert(std::size(locations_) == 8);

// The rows in the order OK stores them.
constexpr std::array<std::int32_t, 8> store_order = {4, 5, 6, 7, 8, 1, 2, 3};

// What each row showed when the list was built. The Temporary File row shows the per-user
// exchange file while the setting itself is empty; leaving it untouched must store nothing.
std::array<std::string, 9> shown_at_open_;

// Edit and Browse start disabled because they need a selected row; lv_cb enables them on the first
// selection.
const gui::control_template file_settings_controls[] = {
    gui::fixed_control(ctl::list_host, control_kind::host, host_class, 6, 6, 288, 100),
    gui::fixed_control(ctl::search_first, control_kind::check_box, "Search current path first", 6, 112, 120, 12),
    gui::fixed_control(ctl::edit, control_kind::button, "Edit", 130, 128, 40, 14, gui::control_style::disabled),
    gui::fixed_control(ctl::browse, control_kind::button, "&Browse", 174, 128, 40, 14, gui::control_style::disabled),
    gui::fixed_control(gui::ok_id, control_kind::default_button, "&O K", 218, 128, 40, 14),
    gui::fixed_control(gui::cancel_id, control_kind::button, "&Cancel", 262, 128, 40, 14),
    gui::fixed_control(resize_mark_id, control_kind::static_text, "", 308, 140, 8, 8),
};
const gui::dialog_template file_settings_dialog{file_settings_dialog_id, "File Settings", 318, 149,
                                                gui::dialog_layout::fixed, true, file_settings_controls};

// The pointer leads into the constant table and stays valid. An unknown row gives null, which
// callers have to test.
const location_row* location_of(std::int32_t row) {
    for (const location_row& l : locations_)
        if (l.row == row) return &l;
    return nullptr;
}

// Gives npos when the row is absent, for instance after fileset_ has been cleared, so callers test
// for it before using the handle.
ordered_table<fileset_row>::handle fileset_handle(std::int32_t row) {
    return fileset_.find_first_if([row](const fileset_row& r) { return r.row == row; });
}

// The exchange file's name, made when missing. When it cannot be made (already reported) the
// list still shows the setting, so that a wrong location can be put right here.
std::string temp_location() {
    if (std::optional<std::string> name = get_temp_file_name()) return *name;
    return regi_get_str("TempFile");
}

void fill_fileset() {
    fileset_.clear();
    for (const location_row& l : locations_) {
        std::string value = l.row == temp_row ? temp_location() : regi_get_str(l.keyword);
        // The copy has to come before the next line, which moves value away. Rows are numbered
        // from 1, so element 0 of the array stays unused.
        shown_at_open_[static_cast<std::size_t>(l.row)] = value;
        fileset_.push_back({l.row, std::string(l.label), std::string(l.mask), std::move(value)});
    }
}

std::vector<lv_item> fileset_items() {
    std::vector<lv_item> items;
    for (const fileset_row& r : fileset_)
        items.push_back({r.row, r.value, document_file_bitmap, document_file_bitmap, {}, {r.label}});
    return items;
}

// Shows text as the row's location and hands it to lv_cb as an in-place edit would.
void set_row_location(window_id host, std::int32_t row, const std::string& text) {
    const ordered_table<fileset_row>::handle h = fileset_handle(row);
    // Checked before the list is touched, so a refused text leaves both the list and the table as
    // they were.
    if (h == fileset_.npos || !check_location_text(fileset_[h].label, text)) return;
    if (!lv_find_info(host)) return;
    // The whole item is fetched and put back so that only its text changes and the label and
    // bitmaps stay.
    lv_item item = lv_get_item(host, row);
    item.text = text;
    lv_set_item(host, item);
    lv_event e;
    e.kind = lv_event_kind::modified;
    e.id = row;
    e.text = text;
    // fileset_ is updated in lv_cb and not here. The answer can be ignored, as the text has
    // already passed the same check.
    lv_cb(host, e);
}

void browse(window_id dlg) {
    const window_id host = gui::host_window(dlg, ctl::list_host);
    const ordered_table<fileset_row>::handle h = fileset_handle(curr_lv_sel_);
    if (host == no_window || h == fileset_.npos) return;
    // A copy and not a reference, so the row's data stays valid while the picker is open and
    // events are handled.
    const fileset_row r = fileset_[h];
    // An empty mask marks a row that names a folder, such as "URL Archive"; the others go on to
    // the file picker.
    if (r.mask.empty()) {
        // The folder the row names, when it is one: the process's current folder means
        // nothing to the user.
        const std::string start = is_folder(r.value) ? r.value : std::string();
        // Cancelling either picker changes nothing.
        if (std::optional<std::string> folder = gui::choose_folder("Set New Directory", start, dlg))
            set_row_location(host, r.row, *folder);
        return;
    }
    gui::file_dialog_spec desc;
    desc.title = "Select:";
    desc.folder = program_folder("");
    // The mask serves both as the initial file name and as the first filter: for "Home File" both
    // are "*.mdr".
    desc.file_name = r.mask;
    desc.filters = {{"Files", r.mask}, {"All files", "*.*"}};
    desc.filter_index = 1;
    const std::optional<gui::file_choice> choice = gui::open_file_dialog(desc, dlg);
    gui::process_pending_events();
    if (choice) set_row_location(host, r.row, choice->path);
}

void edit_in_place(window_id dlg) {
    const window_id host = gui::host_window(dlg, ctl::list_host);
    // The host is tested first, so the list is not asked for with no_window.
    const std::optional<window_id> list = host == no_window ? std::nullopt : lv_get_control_window(host);
    if (!list) return;
    // Editing needs the position in the list, while curr_lv_sel_ holds the row's id.
    const std::optional<int> row = gui::list_row_of_id(*list, curr_lv_sel_);
    if (!row) return;
    gui::set_focus(*list);
    gui::begin_list_edit(*list, *row);
}

void place_file_settings_controls(window_id dlg) {
    for (int id : {gui::cancel_id, gui::ok_id, ctl::browse, ctl::edit, ctl::search_first})
        move_control_to_bottom_edge(dlg, id, 35);
    stretch_control_to_dialog(dlg, ctl::list_host, 24, 70);
    place_resize_mark(dlg);
}

// OK: the settings whose text changed, in the stored order, then parameter 358.
void store_file_settings(int search_first) {
    for (std::int32_t row : store_order) {
        const location_row* l = location_of(row);
        const ordered_table<fileset_row>::handle h = fileset_handle(row);
        if (!l || h == fileset_.npos) continue;
        const std::string& value = fileset_[h].value;
        // Two reasons to skip a row: its text equals the setting already, or it is what the list
        // showed at opening. With "TempFile" empty and the row showing "/tmp/a.tmp", the first
        // test fails but the second holds, so the setting stays empty until the user enters
        // another name.
        if (value == regi_get_str(l->keyword) || value == shown_at_open_[static_cast<std::size_t>(row)]) continue;
        regi_set_str(l->keyword, value);
    }
    set_para(para::search_folder_first, search_first);
    // Cleared only after the loop, which reads the values to be stored from this table.
    fileset_.clear();
    mark_toolbar_changed();
}

}  // namespace

// Used for typed and for picked locations alike. The label serves only to name the row in the
// message.
bool check_location_text(const std::string& label, const std::string& text) {
    std::string problem;
    // A text of 4095 bytes passes and one of 4096 is refused.
    if (text.size() > longest_location)
        problem = "is longer than " + std::to_string(longest_location) + " characters";
    // The unsigned type matters: as a signed char, a byte from 0x80 up, as in UTF-8 letters, would
    // be negative and count as a control character. A tab, 0x09, is refused. If both rules are
    // broken, the message tells of the control character.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) problem = "holds a control character";
    // An empty text passes, so a location can be cleared.
    if (problem.empty()) return true;
    seams::user_output.error_box(label + ": the location " + problem + "; it is left as it was", "File Settings");
    return false;
}

// Answering true to a modified event refuses the edit, and false lets it stand. Both the list and
// set_row_location call this, so it is the one place where an edit enters fileset_.
bool lv_cb(window_id host, const lv_event& e) {
    switch (e.kind) {
        case lv_event_kind::selected:
            // A row losing its selection also raises this event; it must not replace the
            // remembered row.
            if (e.on_off != 1) return false;
            curr_lv_sel_ = e.id;
            if (const window_id dlg = gui::parent_window(host); dlg != no_window) {
                gui::enable_control(dlg, ctl::browse, true);
                gui::enable_control(dlg, ctl::edit, true);
            }
            return false;
        case lv_event_kind::modified: {
            const ordered_table<fileset_row>::handle h = fileset_handle(e.id);
            if (h == fileset_.npos) return false;
            // A refused text keeps the row's old location, in the list as in the table.
            if (!check_location_text(fileset_[h].label, e.text)) return true;
            fileset_.update(h, [&](fileset_row& r) { r.value = e.text; });
            return false;
        }
        default: return false;
    }
}

gui::result listview_eh(window_id host, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            // Has to run before lv_create, whose items are built from fileset_.
            fill_fileset();
            lv_create(host, lv_report_view,
                      {lv_style::show_selection_always, lv_style::edit_labels, lv_style::auto_arrange,
                       lv_style::single_selection},
                      {lv_column_[0], lv_column_[1]}, fileset_items(), drag_cursor, drag_cursor, lv_cb);
            return 0;
        case gui::event_kind::destroy:
            // Widths can be read only while the list exists, hence before the event is passed on.
            // The column number is one higher than the array index: lv_column_[0] is column 1.
            if (lv_find_info(host))
                for (int c = 0; c < 2; ++c) lv_column_[c] = refresh_column_width(host, c + 1, lv_column_[c]);
            return lv_handle_event(host, e);
        default: return lv_handle_event(host, e);
    }
}

gui::result dlg_file_settings_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(dlg, file_settings_dialog_id, 0);
            // The parameter may hold a number other than 0 or 1; the box gets 1 for anything but
            // 0.
            gui::set_check(dlg, ctl::search_first, get_para(para::search_folder_first) != 0 ? 1 : 0);
            gui::enable_control(dlg, ctl::browse, false);
            gui::enable_control(dlg, ctl::edit, false);
            return 0;
        case gui::event_kind::size:
            dialog_mouse_hook(dlg, e);  // places the resize mark; the controls follow here
            place_file_settings_controls(dlg);
            return 0;
        case gui::event_kind::native:
            if (e.message == gui::native_message::help && e.lparam == ctl::list_host) {
                show_help_for_control(ctl::list_host);
                return 0;
            }
            break;
        case gui::event_kind::control:
            // Other notifications leave the switch and go to common_dialog_steps.
            if (e.notify != gui::notify_code::clicked) break;
            if (e.control_id == ctl::browse) {
                browse(dlg);
                return 0;
            }
            if (e.control_id == ctl::edit) {
                edit_in_place(dlg);
                return 0;
            }
            // Dropping the working copy is what discards the edits, as no setting has been written
            // yet.
            if (e.control_id == gui::cancel_id) fileset_.clear();
            // OK comes here too. It stores nothing at this point: the answer leaves closing to the
            // dialog code, and open_file_settings stores afterwards.
            return std::nullopt;
        case gui::event_kind::destroy:
            dialog_close_hook(dlg);
            // Runs however the dialog ends; after OK, store_file_settings marks the toolbar once
            // more.
            mark_toolbar_changed();
            return 0;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

bool open_file_settings(window_id window) {
    // The template's host control needs this class, so it is registered before the dialog runs and
    // released right after it.
    gui::register_host_class(host_class, listview_eh);
    curr_lv_sel_ = 1;
    // Starts with the stored value, so that value is written back unchanged if the box is never
    // read.
    int search_first = get_para(para::search_folder_first);
    const int code = gui::run_modal_dialog(file_settings_dialog, window, [&search_first](window_id dlg, const gui::event& e) {
        // The box is read as OK closes the dialog, while its controls still exist.
        if (e.kind == gui::event_kind::control && e.control_id == gui::ok_id && e.notify == gui::notify_code::clicked)
            search_first = gui::get_check(dlg, ctl::search_first);
        // The click is still passed on, since reading the box does not close the dialog.
        return dlg_file_settings_eh(dlg, e);
    });
    gui::unregister_host_class(host_class);
    // Also covers endings that did not go through the Cancel button, which would otherwise leave
    // the working copy filled.
    if (code != gui::ok_id) {
        fileset_.clear();
        return false;
    }
    // The dialog's windows are no longer needed here: the locations come from fileset_ and the
    // box's state from search_first.
    store_file_settings(search_first);
    return true;
}

}  // namespace mdr
