// The Checklist Editor and Add New Checklist: edits of the index tables in memory, written
// on Save Changes, Delete File and Add New Checklist.
#include "tools/checklist_editor.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "files/paths.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/message_box.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/settings/settings.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/strings.h"
#include "textwin/hypertext_window.h"
#include "tools/checklist_dialog.h"
#include "tools/checklist_index.h"

namespace mdr {

namespace {

using namespace editor_ctl;
using gui::control_kind;
using gui::fixed_control;
namespace cs = gui::control_style;

// The code the editor ends with when Edit File closes it.
constexpr int edit_file_code = edit_button;
// Edit File's file, opened once the editor has gone.
std::optional<std::string> file_to_edit;
// True while the program fills the controls, whose changes are not the user's edits.
bool filling = false;

// Sixteen boxes in two columns of eight, numbered from 1. Topic 10, for example, has id 10776, x =
// 4 + 90 * (9 / 8) = 94 and y = 60 + 11 * (9 % 8) = 71. The ids must stay consecutive after
// edit_button, because the code below reaches a box as edit_button + t.
#define MDR_TOPIC_BOX(t) \
    fixed_control(edit_button + (t), control_kind::check_box, "", 4 + 90 * (((t) - 1) / 8), 60 + 11 * (((t) - 1) % 8), 86, 10)

// The file list is sorted, so a position in it says nothing about a row's place in the index. Code
// that goes from one to the other matches on the file name.
const gui::control_template editor_controls[] = {
    fixed_control(10758, control_kind::static_text, "Index File", 4, 6, 50, 10),
    fixed_control(index_file, control_kind::edit, "", 56, 4, 124, 12, cs::read_only),
    fixed_control(10760, control_kind::static_text, "Checklist File", 4, 22, 50, 10),
    fixed_control(file_combo, control_kind::combo_box, "", 56, 20, 124, 12, cs::sorted),
    fixed_control(10762, control_kind::static_text, "File Description", 4, 38, 50, 10),
    fixed_control(description, control_kind::edit, "", 56, 36, 124, 12),
    MDR_TOPIC_BOX(1), MDR_TOPIC_BOX(2), MDR_TOPIC_BOX(3), MDR_TOPIC_BOX(4),
    MDR_TOPIC_BOX(5), MDR_TOPIC_BOX(6), MDR_TOPIC_BOX(7), MDR_TOPIC_BOX(8),
    MDR_TOPIC_BOX(9), MDR_TOPIC_BOX(10), MDR_TOPIC_BOX(11), MDR_TOPIC_BOX(12),
    MDR_TOPIC_BOX(13), MDR_TOPIC_BOX(14), MDR_TOPIC_BOX(15), MDR_TOPIC_BOX(16),
    fixed_control(add_button, control_kind::button, "&Add New File...", 184, 4, 60, 14),
    fixed_control(delete_button, control_kind::button, "&Delete File...", 184, 22, 60, 14),
    fixed_control(edit_button, control_kind::button, "&Edit File", 184, 40, 60, 14),
    fixed_control(gui::ok_id, control_kind::default_button, "&Save Changes", 184, 60, 60, 14),
    fixed_control(help_button, control_kind::button, "&Help", 184, 78, 60, 14),
    fixed_control(gui::cancel_id, control_kind::button, "&Cancel", 184, 96, 60, 14),
};
#undef MDR_TOPIC_BOX
const gui::dialog_template editor_dialog{checklist_editor_dialog_id, "Checklist Editor", 248, 152,
                                         gui::dialog_layout::fixed, false, editor_controls};

const gui::control_template add_controls[] = {
    fixed_control(10785, control_kind::static_text, "Filename", 4, 6, 44, 10),
    fixed_control(new_file_name, control_kind::edit, "", 50, 4, 120, 12),
    fixed_control(10787, control_kind::static_text, "Description", 4, 22, 44, 10),
    fixed_control(new_description, control_kind::edit, "", 50, 20, 120, 12),
    fixed_control(gui::ok_id, control_kind::default_button, "&OK", 50, 40, 50, 14),
    fixed_control(gui::cancel_id, control_kind::button, "&Cancel", 104, 40, 50, 14),
};
const gui::dialog_template add_dialog{add_checklist_dialog_id, "Add New Checklist", 174, 58, gui::dialog_layout::fixed,
                                      true, add_controls};

// ---------------------------------------------------------------- [SECTION] Editor

std::string selected_file(window_id dlg) {
    // An empty string stands for no selection or a position outside the list, and the callers test
    // for it before they change or delete anything.
    const std::optional<int> at = gui::list_selection(dlg, file_combo);
    const std::vector<std::string> items = gui::list_items(dlg, file_combo);
    if (!at || *at < 0 || *at >= static_cast<int>(items.size())) return {};
    return items[static_cast<std::size_t>(*at)];
}

// Topic t is bit t - 1: boxes 1 and 3 ticked give 1 + 4 = 5, and box 16 gives 0x8000, the highest
// bit that the row's 16-bit mask can hold.
int editor_topic_mask(window_id dlg) {
    int mask = 0;
    for (int t = 1; t <= topic_count; ++t)
        if (gui::get_check(dlg, edit_button + t) == 1) mask |= 1 << (t - 1);
    return mask;
}

// The selected row with the edited description and mask, moved to the front of the index.
void update_index_entry(window_id dlg) {
    // Runs on each edit by the user and once more on Save Changes. With no file selected, or one
    // that has no row, nothing is changed.
    const std::string file = selected_file(dlg);
    if (file.empty()) return;
    const auto h = index_.find_first_if([&](const index_row& r) { return r.file == file; });
    if (h == index_.npos) return;
    // Copied out before the erase, which ends the life of the row in the table. Copying the whole
    // row also keeps the fields that the editor does not show.
    index_row row = index_[h];
    row.description = gui::get_control_text(dlg, description);
    row.topic_mask = static_cast<std::uint16_t>(editor_topic_mask(dlg));
    index_.erase(h);
    index_.push_front(std::move(row));
}

// The flag matters here because the list already stands on the new file. An edit notification
// between the two calls would store the previous checklist's description in this row, and would
// erase the very row that the reference points to.
void show_row(window_id dlg, const index_row& row) {
    filling = true;
    set_check_boxes_from_mask(dlg, first_topic_box, row.topic_mask, first_topic_box, last_topic_box);
    gui::set_control_text(dlg, description, row.description);
    filling = false;
}

// Rebuilds all controls from the tables, on opening and after a checklist is added or deleted. The
// list, description and boxes are emptied first, so nothing of an earlier selection remains when
// there is no current checklist.
void fill_editor(window_id dlg) {
    filling = true;
    gui::set_control_text(dlg, index_file, checklist_index_file());
    gui::clear_list(dlg, file_combo);
    for (const index_row& r : index_) gui::add_list_item(dlg, file_combo, r.file);
    gui::set_control_text(dlg, description, "");
    set_check_boxes_from_mask(dlg, first_topic_box, 0, first_topic_box, last_topic_box);
    filling = false;
    // The labels are what Save Changes writes as the topic names, so they are set whether a
    // checklist is shown or not: left empty they would blank every name.
    for (int t = 1; t <= topic_count; ++t)
        if (const std::optional<std::string> name = topic_name(t)) gui::set_control_text(dlg, edit_button + t, *name);
    const std::optional<std::string> current = current_checklist_file();
    if (!current) return;
    // The position is looked up in the list as the control returns it, since sorting may have
    // placed the file elsewhere than in the index.
    const std::vector<std::string> items = gui::list_items(dlg, file_combo);
    const auto at = std::find(items.begin(), items.end(), *current);
    const index_row* row = find_index_file(*current);
    // Both the list entry and the index row are needed. After the current checklist is deleted
    // neither is found, and the editor stays with no file selected.
    if (at == items.end() || !row) return;
    gui::set_list_selection(dlg, file_combo, static_cast<int>(at - items.begin()));
    show_row(dlg, *row);
}

// The table holds one row at most, so the old row goes before the new one is added. The Checklist
// dialog uses the same table, so this changes its current checklist too.
void make_current(const std::string& file) {
    curr_file_.clear();
    curr_file_.push_back({file});
}

// Takes effect at once and not on Save Changes, so Cancel does not bring the row back. Only the
// index row and the remembered selection go; the checklist's own file is not touched here.
void delete_file(window_id dlg) {
    const std::string file = selected_file(dlg);
    if (file.empty()) return;
    if (gui::message_box("Delete " + file + " ?", "Delete Checklist", gui::box_icon::question, gui::box_buttons::yes_no) !=
        gui::box_answer::yes)
        return;
    const auto h = index_.find_first_if([&](const index_row& r) { return r.file == file; });
    if (h != index_.npos) index_.erase(h);
    regi_set_list(checklist_selection_keyword(file), {});
    save_checklist_index();
    fill_editor(dlg);
}

// Without a selection or a path for the file the editor simply stays open. Otherwise the file name
// is left in file_to_edit, and open_checklist_editor opens it once the modal dialog has returned.
void edit_file(window_id dlg) {
    const std::string file = selected_file(dlg);
    if (file.empty()) return;
    const std::optional<std::string> path = checklist_file_path(file);
    if (!path) return;
    // An installed checklist is read-only: the user edits a copy of it, which is read
    // before the installed one from then on.
    file_to_edit = editable_document_name(*path);
    // The remembered selection is emptied because the items it was made on may change in the text
    // window.
    regi_set_list(checklist_selection_keyword(file), {});
    gui::end_dialog(dlg, edit_file_code);
}

// Changes the tables only; the index is written by open_checklist_editor when it sees the ok_id
// code.
void save_changes(window_id dlg) {
    update_index_entry(dlg);
    for (int t = 1; t <= topic_count; ++t) {
        const std::string name = gui::get_control_text(dlg, edit_button + t);
        // The old row is removed before the new one is added, so that a topic number keeps a
        // single name.
        topic_.erase_if([t](const topic_row& r) { return r.number == t; });
        topic_.push_back({t, name});
    }
    gui::end_dialog(dlg, gui::ok_id);
}

// Returns 0 for the controls handled here, even when the notification is one it ignores, and no
// result for the others, Cancel among them.
gui::result on_editor_control(window_id dlg, const gui::event& e) {
    const bool clicked = e.notify == gui::notify_code::clicked;
    if (e.control_id >= first_topic_box && e.control_id <= last_topic_box) {
        if (clicked && !filling) update_index_entry(dlg);
        return 0;
    }
    switch (e.control_id) {
        case description:
            if (e.notify == gui::notify_code::text_changed && !filling) update_index_entry(dlg);
            return 0;
        case file_combo:
            if (e.notify != gui::notify_code::selection_changed) return 0;
            if (const index_row* r = find_index_file(selected_file(dlg))) show_row(dlg, *r);
            return 0;
        case add_button:
            if (!clicked) return 0;
            open_add_checklist(dlg);
            // A checklist just added is at the front of the index, so making the front row current
            // lets fill_editor select and show it.
            if (!index_.empty()) make_current(index_[index_.first()].file);
            fill_editor(dlg);
            return 0;
        case delete_button:
            if (clicked) delete_file(dlg);
            return 0;
        case edit_button:
            if (clicked) edit_file(dlg);
            return 0;
        case gui::ok_id:
            if (clicked) save_changes(dlg);
            return 0;
        case help_button:
            if (clicked) show_help(help_topic::checklist_editor);
            return 0;
        default: return std::nullopt;
    }
}

gui::result dlg_checklist_editor_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(dlg, checklist_editor_dialog_id, 0);
            fill_editor(dlg);
            return 0;
        case gui::event_kind::control: dialog_mouse_hook(dlg, e); return on_editor_control(dlg, e);
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

// ---------------------------------------------------------------- [SECTION] Add New Checklist

bool add_checklist(window_id dlg) {
    // The checks all come before the first change, so a refused entry leaves the index as it was.
    // The false result keeps the dialog open with the typed text still in place.
    const std::string name = gui::get_control_text(dlg, new_file_name);
    const std::string text = gui::get_control_text(dlg, new_description);
    if (!is_bare_file_name(name)) {
        report_error("Filename %s must be a file name without a folder", name, 0);
        return false;
    }
    if (text.empty()) {
        report_error("Enter a file description%s", "", 0);
        return false;
    }
    // Rows are looked up by file name throughout the editor, so a second row with the same name
    // could not be told from the first.
    if (find_index_file(name)) {
        report_error("Filename %s already exists", name, 0);
        return false;
    }
    if (find_index_description(text)) {
        report_error("File description %s already exists", text, 0);
        return false;
    }
    // The editor counts on the new row being first when this dialog closes. It starts with no
    // topics.
    index_.push_front({name, text, 0, 0});
    // A file that already exists under this name is kept with its contents and only gains an index
    // row. Folder and name are joined with nothing between them, so the folder must end in a
    // separator.
    if (!checklist_file_path(name))
        if (const std::optional<std::string> folder = checklist_write_folder())
            if (ensure_folder(*folder)) create_text_file(*folder + name, "");
    // Names the first two topics only where they have none; existing names stay.
    if (!topic_name(1)) topic_.push_back({1, "Topic 1"});
    if (!topic_name(2)) topic_.push_back({2, "Topic 2"});
    save_checklist_index();
    return true;
}

gui::result dlg_add_checklist_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create: dialog_open_hook(dlg, add_checklist_dialog_id, 0); return 0;
        case gui::event_kind::control:
            dialog_mouse_hook(dlg, e);
            if (e.control_id != gui::ok_id || e.notify != gui::notify_code::clicked) return std::nullopt;
            if (add_checklist(dlg)) gui::end_dialog(dlg, gui::ok_id);
            return 0;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

bool is_bare_file_name(const std::string& name) {
    // The length given to string_view makes the zero byte part of the searched set; without it the
    // literal would end at the slash. So "a/b" is refused, while ".notes" and a name of exactly
    // 255 bytes pass.
    return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

void open_checklist_editor(window_id parent) {
    // Starts from a fresh load and no pending file, so nothing left from an earlier run can be
    // saved or opened.
    load_checklist_index();
    file_to_edit.reset();
    const int code = gui::run_modal_dialog(editor_dialog, parent, dlg_checklist_editor_eh);
    if (code == gui::ok_id) {
        save_checklist_index();
    } else if (code == edit_file_code && file_to_edit) {
        // Taken out and reset first, so the request is already used up when the text window opens.
        const std::string file = *file_to_edit;
        file_to_edit.reset();
        open_hypertext_window(0, file, text_kind::text_file, false);
    } else {
        // Edits not saved are dropped.
        clear_checklist_index();
    }
}

// Loads nothing itself: the duplicate checks and the save work on the index as it stands in
// memory, so it must be loaded before the call, as open_checklist_editor does.
void open_add_checklist(window_id parent) { gui::run_modal_dialog(add_dialog, parent, dlg_add_checklist_eh); }

}  // namespace mdr
