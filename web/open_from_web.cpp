// The Open from Web dialog and its archive list.
#include "web/open_from_web.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "controls/control_bitmaps.h"
#include "controls/list_view.h"
#include "controls/list_view_events.h"
#include "controls/list_view_text.h"
#include "files/more_files_dialog.h"
#include "files/paths.h"
#include "platform/gui/cursors.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/util/strings.h"
#include "web/internet_settings.h"
#include "web/web_archive.h"
#include "web/web_requests.h"
#include "web/web_responses.h"

namespace mdr {

namespace {

using namespace openweb_ctl;
using gui::control_kind;
// Shows the archived web files in a modeless dialog and opens the address in its text field, from
// the web or from the archive. Selecting a list item copies its label into the field; Open, Delete
// and a double-click then work on that text. The list is rebuilt by sending its host window
// another create event, which reads "List all", fetches the entries and updates the total. The
// chosen source and the column widths outlive the dialog, while the sort directions start afresh
// each time it opens.
constexpr const char* list_class = "listview_archive";

// The list's columns: title, width, alignment; the widths the user gives them last until
// the program ends.
std::vector<lv_column> make_columns() {
    // The order matters elsewhere: archive_items fills age, size and date as sub texts in this
    // order, and a column click passes the column's number to sort_file_list.
    return {{"Archived File", 270, lv_alignment::left},
            {"Age", 36, lv_alignment::right},
            {"Size(B)", 55, lv_alignment::right},
            {"File Date", 72, lv_alignment::left}};
}
std::vector<lv_column>& lv_column_() {
    static std::vector<lv_column> columns = make_columns();
    return columns;
}

// Archive is chosen at the start; each Open remembers the choice until the program ends.
bool on_archive_ = true;
// One direction bit per column, from 1; the file name's starts clear, the others set.
std::uint32_t sortseq_ = 0;
// Bits 0 and 1 are clear and all others set: bit 1 belongs to the file name, bits 2 to 4 to age,
// size and file date, and no column uses bit 0.
constexpr std::uint32_t initial_sortseq = 0xFFFFFFFCu;
// The files the last listing matched, ".bak" ones included.
int count_ = 0;

// Delete starts disabled until an item is selected. The host control's text is its window class
// name, which open_from_web registers.
const gui::control_template openweb_controls[] = {
    gui::fixed_control(10122, control_kind::static_text, "http://", 4, 6, 24, 8),
    gui::fixed_control(url, control_kind::edit, "", 30, 4, 226, 12),
    gui::fixed_control(on_web, control_kind::radio_button, "On Web", 30, 20, 50, 10),
    gui::fixed_control(archive, control_kind::radio_button, "Archive", 84, 20, 50, 10),
    gui::fixed_control(gui::ok_id, control_kind::default_button, "Open", 150, 19, 50, 14),
    gui::fixed_control(stop, control_kind::button, "Stop", 206, 19, 50, 14),
    gui::fixed_control(proxy, control_kind::button, "Proxy...", 4, 38, 50, 14),
    gui::fixed_control(help, control_kind::button, "Help", 60, 38, 50, 14),
    gui::fixed_control(collapse, control_kind::button, "<<", 116, 38, 24, 14),
    gui::fixed_control(gui::cancel_id, control_kind::button, "&Cancel", 206, 38, 50, 14),
    gui::fixed_control(list_all, control_kind::check_box, "List all", 4, 58, 50, 10),
    gui::fixed_control(total, control_kind::static_text, "Total =", 60, 58, 80, 8),
    gui::fixed_control(delete_file, control_kind::button, "Delete", 150, 56, 50, 14, gui::control_style::disabled),
    gui::fixed_control(delete_all, control_kind::button, "Delete All", 206, 56, 50, 14),
    gui::fixed_control(list, control_kind::host, list_class, 4, 74, 252, 130),
};
const gui::dialog_template openweb_dialog{dialog_id, "Open from Web", 260, 208, gui::dialog_layout::fixed, true,
                                          openweb_controls};

std::vector<lv_item> archive_items(bool all) {
    std::vector<lv_item> items;
    for (archive_entry& e : list_archive_entries(all, count_)) {
        lv_item item;
        item.id = e.id;
        item.text = std::move(e.label);
        item.large_bitmap = document_file_bitmap;
        item.small_bitmap = document_file_bitmap;
        item.sub_texts = {std::move(e.age), std::move(e.size), std::move(e.date)};
        items.push_back(std::move(item));
    }
    return items;
}

// The list's own window is given: while the dialog builds it, the dialog does not know it yet.
void show_archive_total(window_id dlg, window_id host) {
    const int n = host != no_window && lv_find_info(host) ? lv_get_item_count(host) : 0;
    gui::set_control_text(dlg, total, "Total = " + std::to_string(n));
}

// Rebuilds by sending a create event to the existing window, so listview_archive_eh runs the same
// steps as the first time and saves the column widths before it starts.
void refresh_archive_list(window_id dlg) {
    const window_id host = gui::host_window(dlg, list);
    if (host == no_window) return;
    gui::event create;
    create.kind = gui::event_kind::create;
    gui::send_event(host, create);
}

// Puts the label in the address field, which is what Open and Delete read; the user may still edit
// it first.
void select_item(window_id host, std::int32_t id) {
    const window_id dlg = gui::parent_window(host);
    gui::set_control_text(dlg, url, lv_get_item(host, id).text);
    gui::enable_control(dlg, delete_file, true);
    gui::enable_control(dlg, gui::ok_id, true);
}

bool archive_list_callback(window_id host, const lv_event& e) {
    switch (e.kind) {
        case lv_event_kind::columnclick:
            // Tests the files matched, not the rows shown: ".bak" files left out of the list still
            // count toward the limit.
            if (count_ > max_sorted_archive_files) {
                seams::user_output.error_box("Reduce number of items to <500 before sorting", "Sorting");
                return false;
            }
            sort_file_list(host, e.column, sortseq_);
            return false;
        case lv_event_kind::selected:
            if (e.on_off == 1) select_item(host, e.id);
            return false;
        case lv_event_kind::dblclick: {
            const std::int32_t id = lv_get_focused_item(host);
            if (id == lv_no_item) return false;
            // Done again here so that the field holds this item's label even if the user edited it
            // since the selection.
            select_item(host, id);
            const window_id dlg = gui::parent_window(host);
            open_selected_archive_entry(gui::get_control_text(dlg, url), gui::get_check(dlg, on_web) == 1);
            return false;
        }
        default: return false;
    }
}

void keep_column_widths(window_id host) {
    if (!lv_find_info(host)) return;
    std::vector<lv_column>& columns = lv_column_();
    // List columns are numbered from 1 and the vector from 0, hence i + 1.
    for (std::size_t i = 0; i < columns.size(); ++i) columns[i] = refresh_column_width(host, int(i) + 1, columns[i]);
}

// Create comes both when the dialog builds the list and from refresh_archive_list. Only the second
// finds an existing list, whose widths are saved before lv_create builds it anew from lv_column_.
gui::result listview_archive_eh(window_id host, const gui::event& e) {
    if (e.kind == gui::event_kind::create) {
        if (lv_find_info(host)) keep_column_widths(host);
        const window_id dlg = gui::parent_window(host);
        lv_create(host, lv_report_view, {lv_style::show_selection_always, lv_style::single_selection},
                  lv_column_(), archive_items(gui::get_check(dlg, list_all) == 1), gui::cursor_code::shape,
                  gui::cursor_code::shape, archive_list_callback);
        // The total follows the list each time it is built.
        show_archive_total(dlg, host);
        return 0;
    }
    // The widths are read before lv_handle_event gets the destroy event, while the list still has
    // its info.
    if (e.kind == gui::event_kind::destroy) keep_column_widths(host);
    return lv_handle_event(host, e);
}

// Works on the address field, not on the list's selection, so the file of a typed address can be
// deleted as well.
void delete_entry(window_id dlg) {
    const std::string text = gui::get_control_text(dlg, url);
    if (text.empty()) return;
    const std::optional<std::string> file = archive_file_path(trim_leading(text, "http://"));
    std::error_code ec;
    // symlink_status does not follow links, so a link is left alone, as are folders and names that
    // do not exist. The error_code forms report a failed file operation without throwing.
    if (!file || !std::filesystem::is_regular_file(std::filesystem::symlink_status(*file, ec))) return;
    std::filesystem::remove(*file, ec);
    refresh_archive_list(dlg);
}

gui::result dlg_openweb_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            // Each opening starts from the same directions, whereas the widths and the Archive
            // choice carry over.
            sortseq_ = initial_sortseq;
            dialog_open_hook(dlg, dialog_id, 1);
            gui::set_check(dlg, on_archive_ ? archive : on_web, 1);
            return 0;
        case gui::event_kind::size:
            dialog_mouse_hook(dlg, e);  // places the resize mark; the controls follow here
            stretch_control_to_dialog(dlg, url, 24, 0);
            stretch_control_to_dialog(dlg, list, 24, 48);
            return 0;
        case gui::event_kind::control:
            if (e.notify != gui::notify_code::clicked) return std::nullopt;
            switch (e.control_id) {
                case gui::ok_id:
                    // The dialog stays open, so that Stop can end the download it starts.
                    open_selected_archive_entry(gui::get_control_text(dlg, url), gui::get_check(dlg, on_web) == 1);
                    return 0;
                case collapse:
                    // The button's caption is the only record of the state: "<<" means the list is
                    // showing. The texts set here must match the template, which starts with "<<".
                    if (gui::get_control_text(dlg, collapse) == "<<") {
                        gui::set_control_text(dlg, collapse, ">>");
                        gui::show_control(dlg, list, false);
                    } else {
                        gui::set_control_text(dlg, collapse, "<<");
                        gui::show_control(dlg, list, true);
                    }
                    return 0;
                case list_all: refresh_archive_list(dlg); return 0;
                case proxy: open_internet_settings(dlg); return 0;
                case stop:
                    gui::enable_control(dlg, stop, false);
                    stop_download();
                    return 0;
                case delete_file: delete_entry(dlg); return 0;
                case delete_all:
                    if (gui::message_box("Proceed to delete entire Archive?", "Clear Archive", gui::box_icon::question,
                                         gui::box_buttons::yes_no, dlg) == gui::box_answer::yes) {
                        delete_all_archive_files();
                        refresh_archive_list(dlg);
                    }
                    return 0;
                case help: show_help(help_topic::open_from_web); return 0;
                default: return std::nullopt;
            }
        case gui::event_kind::destroy:
            forget_unsaved_credentials();
            break;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

// Shared by Open and the double-click. True means the address was accepted and handed on; it says
// nothing about how the download or the opening went.
bool open_selected_archive_entry(const std::string& typed, bool web) {
    if (typed.empty()) {
        seams::user_output.error_box("URL cannot be empty", "Open from Web");
        return false;
    }
    std::string address = trim_leading(typed, "http://");
    // Remembered before the address is checked, so a refused address still changes the choice the
    // next opening starts with; an empty one does not.
    on_archive_ = !web;
    if (web) {
        const std::size_t slash = address.rfind('/');
        const std::string last = slash == std::string::npos ? address : address.substr(slash + 1);
        // A last part without a dot is taken for a folder: "host/docs" becomes "host/docs/", while
        // "host/a.htm" stays. Without any slash the whole address is tested, so "localhost" gets a
        // slash and "host.org" does not.
        if (last.find('.') == std::string::npos) address += "/";
    }
    // Such a part could name a file outside the archive: the address is not used.
    const std::optional<std::string> file = archive_file_path(address);
    if (!file) {
        seams::user_output.error_box("URL cannot contain \"\\\" or a \".\" or \"..\" part", "Open from Web");
        return false;
    }
    if (web) {
        fetch_url(address, "", 1, fetch_mode::document);
        return true;
    }
    open_downloaded_file(std::string(file_extension(*file)), *file, "", 1, fetch_mode::document);
    return true;
}

void open_from_web(window_id parent) {
    // At most one such dialog exists, since the variables above hold the state of a single list.
    if (open_modeless_dialog(dialog_id)) return;
    ensure_archive_folder();
    // The class must be registered before the dialog is created, because the template's host
    // control names it; likewise the folder is ensured before the first listing.
    gui::register_host_class(list_class, listview_archive_eh);
    gui::create_modeless_dialog(openweb_dialog, parent, dlg_openweb_eh);
}

void refresh_open_from_web() {
    // Does nothing while the dialog is closed; its next opening builds the list anyway.
    if (const std::optional<window_id> dlg = open_modeless_dialog(dialog_id)) refresh_archive_list(*dlg);
}

// sortseq_ is not reset here because the dialog's create event sets it.
void reset_open_from_web() {
    on_archive_ = true;
    lv_column_() = make_columns();
    count_ = 0;
}

}  // namespace mdr
