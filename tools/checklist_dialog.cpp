// The Checklist dialog: the opening steps, showing a checklist with its remembered
// selection, links and Back, the buttons, and opening a checklist by its file name.
#include "tools/checklist_dialog.h"

#include <algorithm>
#include <vector>

#include "document/derived.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/owner_list.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/lists.h"
#include "shell/util/numeric.h"
#include "shell/util/strings.h"
#include "tools/checklist_editor.h"
#include "tools/checklist_index.h"

namespace mdr {

// Holds at most one row, the checklist now shown: show_checklist clears it before pushing, and it
// stays empty while none is selected. Its file name is the key under which the item selection is
// stored.
ordered_table<curr_file_row> curr_file_;
// One row for each link followed: the checklist left and the position of the link in it. Rows must
// be added or removed before show_checklist runs, because that call sets the Back button from this
// table.
ordered_table<back_file_row> back_file_;

namespace {

using namespace clist_ctl;
using gui::control_kind;
using gui::fixed_control;
namespace cs = gui::control_style;

// The position in the list of checklists to preselect at the next opening; kept while the
// program runs.
std::optional<int> prev_list_;

// ">>": the narrow dialog ends this far right of the button, the wide one right of Advance.
constexpr int narrow_units = 44;
// Measured from Advance, whose left edge is at 206: 206 + 84 = 290, the right edge of Help and of
// the topic boxes.
constexpr int wide_units = 84;
// The item list follows the dialog's bottom edge, leaving room for the totals below it.
constexpr int list_bottom_margin_px = 24;
constexpr int totals_bottom_margin_px = 4;

// Topic boxes, 11 units apart, in the part beyond ">>".
#define MDR_TOPIC_BOX(t) fixed_control(first_topic_box + (t) - 1, control_kind::check_box, "", 206, 4 + 11 * ((t) - 1), 84, 10)

// The list of checklists is sorted, so a position in it is not a position in index_; rows are
// found again by their description. Topic box t has the id first_topic_box + t - 1, which the mask
// code relies on.
const gui::control_template clist_controls[] = {
    fixed_control(checklist_list, control_kind::list_box, "", 4, 4, 150, 60, cs::sorted),
    fixed_control(total_above, control_kind::static_text, "", 4, 66, 150, 10),
    fixed_control(item_list, control_kind::list_box, "", 4, 78, 150, 142, cs::multi_select),
    fixed_control(total_below, control_kind::static_text, "", 4, 224, 150, 10),
    fixed_control(back_button, control_kind::button, "&Back", 158, 4, 40, 14),
    fixed_control(promote_button, control_kind::button, "&Promote", 158, 22, 40, 14),
    fixed_control(random_button, control_kind::button, "&Random", 158, 40, 40, 14),
    fixed_control(select_all_button, control_kind::button, "&Select All", 158, 58, 40, 14),
    fixed_control(clear_all_button, control_kind::button, "C&lear All", 158, 76, 40, 14),
    fixed_control(copy_button, control_kind::button, "Cop&y", 158, 94, 40, 14),
    fixed_control(gui::cancel_id, control_kind::button, "&Close", 158, 112, 40, 14),
    fixed_control(extend_button, control_kind::button, ">>", 158, 130, 40, 14),
    // Beyond the narrow dialog.
    MDR_TOPIC_BOX(1), MDR_TOPIC_BOX(2), MDR_TOPIC_BOX(3), MDR_TOPIC_BOX(4),
    MDR_TOPIC_BOX(5), MDR_TOPIC_BOX(6), MDR_TOPIC_BOX(7), MDR_TOPIC_BOX(8),
    MDR_TOPIC_BOX(9), MDR_TOPIC_BOX(10), MDR_TOPIC_BOX(11), MDR_TOPIC_BOX(12),
    MDR_TOPIC_BOX(13), MDR_TOPIC_BOX(14), MDR_TOPIC_BOX(15), MDR_TOPIC_BOX(16),
    fixed_control(standard_button, control_kind::radio_button, "Standard", 206, 182, 84, 10),
    fixed_control(user_button, control_kind::radio_button, "User defined", 206, 193, 84, 10),
    fixed_control(advance_button, control_kind::button, "&Advance...", 206, 206, 40, 14),
    fixed_control(help_button, control_kind::button, "&Help", 250, 206, 40, 14),
};
#undef MDR_TOPIC_BOX
// The dialog starts narrow: 158 + 44 = 202 units, just short of the second part, which begins at
// 206.
const gui::dialog_template clist_dialog{checklist_dialog_id, "Checklist", 158 + narrow_units, 238,
                                        gui::dialog_layout::fixed, true, clist_controls};

// ---------------------------------------------------------------- [SECTION] Steps

void update_checklist_totals(window_id dlg) {
    // Run after every change to the items or their selection, since Promote is enabled from this
    // count as well.
    const int selected = static_cast<int>(gui::list_selections(dlg, item_list).size());
    gui::set_control_text(dlg, total_below,
                          "Total below = " + std::to_string(gui::list_count(dlg, item_list)) +
                              "    Selected = " + std::to_string(selected));
    gui::enable_control(dlg, promote_button, selected > 0);
}

void update_back_button(window_id dlg) { gui::enable_control(dlg, back_button, !back_file_.empty()); }

// Stores positions, not texts, under the file in curr_file_. It must therefore run while the item
// list still shows that file, before show_checklist puts another in its place.
void save_item_selection(window_id dlg) {
    // Without a current checklist there is no key to store under.
    if (curr_file_.empty()) return;
    const std::string keyword = checklist_selection_keyword(curr_file_[curr_file_.first()].file);
    const std::vector<int> indices = gui::list_selections(dlg, item_list);
    // With nothing selected the entry is removed, so no empty list is stored.
    if (indices.empty())
        regi_delete(keyword);
    else
        regi_set_list(keyword, indices);
}

// Expects the items of file to be in the list already, since it selects by position.
void restore_item_selection(window_id dlg, const std::string& file) {
    const std::vector<int> stored = regi_get_list(checklist_selection_keyword(file));
    if (stored.empty()) return;
    gui::set_list_selection(dlg, item_list, std::nullopt);
    // A checklist may have become shorter since its selection was stored. With 2, 5 and 9 stored
    // and 6 items listed, 2 and 5 are selected and 9 is dropped.
    const int count = gui::list_count(dlg, item_list);
    for (int i : stored)
        if (i >= 0 && i < count) gui::select_list_item(dlg, item_list, i, true);
}

// Topic t is bit t - 1: with boxes 1 and 4 checked the mask is 1 + 8 = 9. The parameter is what
// fill_checklist_dialog filters by.
void store_topic_filter(window_id dlg) {
    int mask = 0;
    for (int id = first_topic_box; id <= last_topic_box; ++id)
        if (gui::get_check(dlg, id) == 1) mask |= 1 << (id - first_topic_box);
    set_para(para::checklist_topics, mask);
}

// Boxes of topics named with a single blank cannot be checked.
void enable_topic_boxes(window_id dlg) {
    // A topic without any name also differs from the single blank, so its box stays enabled.
    for (int t = 1; t <= topic_count; ++t)
        gui::enable_control(dlg, first_topic_box + t - 1, topic_name(t) != " ");
}

// The star marks the topics that the checklist on show carries.
std::string mark_topic_label(bool carried, const std::string& name) { return carried ? "*" + name : name; }

// Makes file the current checklist and fills everything that depends on it. The caller saves the
// old selection first if it is to be kept. file must not refer into curr_file_, which is cleared
// before file is used; callers pass a copy or the name in an index row.
void show_checklist(window_id dlg, const std::string& file) {
    update_back_button(dlg);
    curr_file_.clear();
    curr_file_.push_back({file});
    // A file that is not in the loaded index is still shown, with its file name in the title and
    // no topic starred.
    const index_row* row = find_index_file(file);
    const std::string description = row ? row->description : file;
    const std::uint16_t mask = row ? row->topic_mask : 0;
    gui::set_window_title(dlg, "Checklists - " + description);
    // Counts the checklists that passed the topic filter, not the whole index.
    gui::set_control_text(dlg, total_above,
                          "Total above = " + std::to_string(gui::list_count(dlg, checklist_list)));
    gui::clear_list(dlg, item_list);
    for (const std::string& item : read_checklist_items(file)) gui::add_list_item(dlg, item_list, item);
    // After the items are in and before the totals, so that the selected count and Promote reflect
    // the restored selection.
    restore_item_selection(dlg, file);
    update_checklist_totals(dlg);
    // Replaces the labels fill_checklist_dialog gave the boxes. Topic t is tested at bit t - 1, so
    // a mask of 5 stars topics 1 and 3. A topic without a name keeps its label.
    for (int t = 1; t <= topic_count; ++t)
        if (const std::optional<std::string> name = topic_name(t))
            gui::set_control_text(dlg, first_topic_box + t - 1, mark_topic_label(mask & (1u << (t - 1)), *name));
}

// The steps of the opening, run again when the index kind or the topic filter changes.
void fill_checklist_dialog(window_id dlg) {
    // Comes first, as the list below is built from index_.
    load_checklist_index();
    seed_random_from_clock();
    // Keeps the low 16 bits, one for each topic box.
    const int filter = get_para(para::checklist_topics) & 0xFFFF;
    set_check_boxes_from_mask(dlg, first_topic_box, filter, first_topic_box, last_topic_box);
    enable_topic_boxes(dlg);
    // Kind 0 checks Standard and kind 1 User defined; this needs the two button ids to be
    // consecutive.
    gui::set_check(dlg, standard_button + checklist_index_kind(), 1);
    gui::clear_list(dlg, checklist_list);
    // A checklist must carry all the topics asked for, not just one of them: filter 5 lists a mask
    // of 7 but not one of 4. Filter 0 lists every checklist.
    for (const index_row& r : index_)
        if ((r.topic_mask & filter) == filter) gui::add_list_item(dlg, checklist_list, r.description);
    for (int t = 1; t <= topic_count; ++t)
        if (const std::optional<std::string> name = topic_name(t))
            gui::set_control_text(dlg, first_topic_box + t - 1, topic_label(*name, t));
    // Read back from the control, because the remembered position counts in its sorted order and
    // not in that of index_.
    const std::vector<std::string> listed = gui::list_items(dlg, checklist_list);
    // The first opening takes the top checklist. A position past the end, as when a filter has
    // shortened the list, leads to the "none selected" state below.
    const int at = prev_list_.value_or(0);
    if (at >= 0 && at < static_cast<int>(listed.size())) {
        gui::set_list_selection(dlg, checklist_list, at);
        if (const index_row* r = find_index_description(listed[static_cast<std::size_t>(at)])) {
            show_checklist(dlg, r->file);
            return;
        }
    }
    gui::set_window_title(dlg, "Checklist - none selected");
    gui::clear_list(dlg, item_list);
    gui::set_control_text(dlg, total_above, "Total above = " + std::to_string(listed.size()));
    // The item list is empty now, so a later save under the old name would delete that checklist's
    // stored selection. With curr_file_ empty, save_item_selection returns at once.
    curr_file_.clear();
    update_back_button(dlg);
    update_checklist_totals(dlg);
}

// The checklist whose description the item links to: the item without its first
// character and every trailing "]".
const index_row* linked_row(const std::string& item) {
    // Any item may be a link; only the lookup decides. "[Airway]" gives "Airway", a link if a
    // checklist has that description, while "Oxygen" is looked up as "xygen" and normally finds
    // nothing.
    if (item.empty()) return nullptr;
    std::string description = item.substr(1);
    while (!description.empty() && description.back() == ']') description.pop_back();
    return find_index_description(description);
}

void on_item_chosen(window_id dlg) {
    // Several items can be selected at once, so the caret tells which one the user has just acted
    // on.
    const std::optional<int> caret = gui::list_caret(dlg, item_list);
    const std::vector<std::string> items = gui::list_items(dlg, item_list);
    if (caret && *caret < static_cast<int>(items.size()) && !curr_file_.empty())
        if (const index_row* r = linked_row(items[static_cast<std::size_t>(*caret)])) {
            // Copied, so that the name does not depend on the index row during the steps that
            // follow.
            const std::string target = r->file;
            // Following a link is not choosing it: the item is deselected before the save, so that
            // it does not come back selected when the user returns.
            gui::select_list_item(dlg, item_list, *caret, false);
            back_file_.push_back({curr_file_[curr_file_.first()].file, *caret});
            // Has to precede show_checklist, which makes the target the current file; the
            // selection would otherwise be stored under the wrong checklist.
            save_item_selection(dlg);
            show_checklist(dlg, target);
            return;
        }
    update_checklist_totals(dlg);
}

void go_back(window_id dlg) {
    if (back_file_.empty()) return;
    // Copied, because the row is erased before its file and line are used.
    const back_file_row row = back_file_[back_file_.first()];
    back_file_.erase(back_file_.first());
    show_checklist(dlg, row.file);
    // Only after show_checklist, which refills the list; it brings the link that was followed back
    // into view.
    gui::scroll_list_to(dlg, item_list, row.line_index);
}

void promote_items(window_id dlg) {
    // The new Objects are created from the first marked Object, so without one there is nothing to
    // attach the lines to.
    if (marked_obj_.empty()) {
        seams::user_output.error_box("Mark an Object first", "Promote");
        return;
    }
    const std::vector<std::string> items = gui::list_items(dlg, item_list);
    std::vector<std::string> lines;
    // Each line goes in at the front, so the lines are handed over in reverse: selected items 1, 4
    // and 6 are passed as 6, 4, 1.
    for (int i : gui::list_selections(dlg, item_list))
        if (i >= 0 && i < static_cast<int>(items.size())) lines.insert(lines.begin(), items[static_cast<std::size_t>(i)]);
    create_objects_from_lines(marked_obj_[marked_obj_.first()].ref, std::move(lines));
    // This clearing is not saved here; the stored selection changes at the next save.
    gui::set_list_selection(dlg, item_list, std::nullopt);
    update_checklist_totals(dlg);
}

void select_all_items(window_id dlg) {
    const int count = gui::list_count(dlg, item_list);
    for (int i = 0; i < count; ++i) gui::select_list_item(dlg, item_list, i, true);
    save_item_selection(dlg);
    update_checklist_totals(dlg);
}

void clear_all_items(window_id dlg) {
    gui::set_list_selection(dlg, item_list, std::nullopt);
    save_item_selection(dlg);
    if (curr_file_.empty()) {
        update_checklist_totals(dlg);
        return;
    }
    // Must be a copy: show_checklist clears curr_file_ before it reads the name.
    const std::string file = curr_file_[curr_file_.first()].file;
    regi_set_list(checklist_selection_keyword(file), {});
    show_checklist(dlg, file);
}

// What closing keeps: the checklist chosen, for the next opening, and its selection.
void remember_before_closing(window_id dlg) {
    // After a link was followed, the two steps concern different checklists: the position is that
    // of the one picked in the upper list, while the selection is saved for the one on show.
    if (const std::optional<int> at = gui::list_selection(dlg, checklist_list)) {
        prev_list_ = *at;
        save_item_selection(dlg);
    }
}

// ---------------------------------------------------------------- [SECTION] Handler

gui::result on_clist_control(window_id dlg, const gui::event& e) {
    const bool clicked = e.notify == gui::notify_code::clicked;
    if (e.control_id >= first_topic_box && e.control_id <= last_topic_box) {
        if (!clicked) return 0;
        // Stored before the refill, which reads the parameter back and sets the boxes from it.
        store_topic_filter(dlg);
        fill_checklist_dialog(dlg);
        return 0;
    }
    switch (e.control_id) {
        case checklist_list: {
            if (e.notify != gui::notify_code::selection_changed) return 0;
            const std::vector<int> chosen = gui::list_selections(dlg, checklist_list);
            if (chosen.size() != 1) return 0;
            const std::vector<std::string> listed = gui::list_items(dlg, checklist_list);
            if (const index_row* r = find_index_description(listed[static_cast<std::size_t>(chosen.front())])) {
                const std::string file = r->file;
                // curr_file_ still names the checklist being left, so its selection is saved
                // before the new one is shown.
                save_item_selection(dlg);
                show_checklist(dlg, file);
            }
            return 0;
        }
        case item_list:
            if (e.notify == gui::notify_code::selection_changed) on_item_chosen(dlg);
            return 0;
        case standard_button:
        case user_button:
            if (!clicked) return 0;
            // After an undo the dialog may show the other kind than the document's: a click
            // on the checked button shows the document's again without a step.
            if (e.control_id - standard_button != checklist_index_kind())
                change_para(para::checklist_index_kind, e.control_id - standard_button);
            // The loaded tables belong to the kind shown until now, so they are dropped and read
            // again for the document's kind before the dialog is refilled.
            clear_checklist_index();
            load_checklist_index();
            store_topic_filter(dlg);
            fill_checklist_dialog(dlg);
            return 0;
        case back_button:
            if (clicked) go_back(dlg);
            return 0;
        case random_button:
            if (!clicked) return 0;
            // The pick is not stored at once, but with the next save of the selection.
            select_random_list_item(dlg, item_list);
            update_checklist_totals(dlg);
            return 0;
        case select_all_button:
            if (clicked) select_all_items(dlg);
            return 0;
        case clear_all_button:
            if (clicked) clear_all_items(dlg);
            return 0;
        case copy_button:
            if (clicked) copy_list_box_to_clipboard(dlg, item_list);
            return 0;
        case promote_button:
            if (clicked) promote_items(dlg);
            return 0;
        case advance_button:
            if (!clicked) return 0;
            // The destroy event only drops the index, so the position and the selection are kept
            // here, while the controls still exist.
            remember_before_closing(dlg);
            gui::destroy_window(dlg);
            // The editor is modal: it runs once this event is over.
            gui::post_call([] { open_checklist_editor(only_window(main_inst_).value_or(no_window)); });
            return 0;
        case extend_button:
            if (clicked)
                toggle_dialog_extension(dlg, extend_button, extension_units(narrow_units), advance_button,
                                        extension_units(wide_units));
            return 0;
        case help_button:
            if (clicked) show_help(help_topic::checklists);
            return 0;
        case gui::cancel_id:
            // Close does what the close request does; the default handling then closes.
            if (clicked) remember_before_closing(dlg);
            return std::nullopt;
        default: return std::nullopt;
    }
}

gui::result dlg_clist_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(dlg, checklist_dialog_id, 1);
            restore_dialog_extension(dlg, checklist_dialog_id, extend_button);
            // Comes last in the opening, when the controls have their places, and ends by showing
            // the remembered checklist.
            fill_checklist_dialog(dlg);
            return 0;
        case gui::event_kind::control:
            dialog_mouse_hook(dlg, e);
            return on_clist_control(dlg, e);
        case gui::event_kind::closerequest:
            remember_before_closing(dlg);
            return std::nullopt;
        case gui::event_kind::size:
            dialog_mouse_hook(dlg, e);  // places the resize mark; the controls follow here
            stretch_control_to_dialog(dlg, item_list, 0, list_bottom_margin_px);
            move_control_to_bottom_edge(dlg, total_below, totals_bottom_margin_px);
            return 0;
        case gui::event_kind::destroy:
            // Breaks instead of returning, so that the common steps see the destruction too. The
            // Back rows and the current file are left alone here.
            clear_checklist_index();
            break;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

bool checklists_command(int, int) {
    open_checklists(only_window(main_inst_).value_or(no_window));
    return true;
}

namespace tag = menu_tag;
using enum focus_rule;

// Tag               Rules                   Focus
constexpr command_row checklist_commands_[] = {
    {tag::checklists, {checklists_command}, diagram},
};

// The index row of file (letter case ignored) in the index of kind; none without one or
// when the index cannot be read.
std::optional<index_row> find_in_index(int kind, const std::string& file) {
    // Read into a local table, so the other kind can be searched without replacing index_; the row
    // found is returned by value because that table ends with the call.
    const std::optional<checklist_index> read = read_checklist_index(kind);
    if (!read) return std::nullopt;
    const std::string lower = ascii_lower(file);
    for (const index_row& r : read->rows)
        if (ascii_lower(r.file) == lower) return r;
    return std::nullopt;
}

}  // namespace

void open_checklists(window_id parent) {
    // There is one Checklist dialog at a time; a second request creates nothing.
    if (open_modeless_dialog(checklist_dialog_id)) return;
    gui::create_modeless_dialog(clist_dialog, parent, dlg_clist_eh);
}

void open_checklist_file(const std::string& file) {
    std::string name = file;
    // The first pass looks up the name as given, the second only its file part: "lists/airway.txt"
    // is tried whole and then as "airway.txt".
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int kind = checklist_index_kind();
        // The document's own kind comes first, so it wins when both indexes list the file: kind 1
        // gives the order 1, 0.
        for (const int k : {kind, 1 - kind}) {
            const std::optional<index_row> row = find_in_index(k, name);
            if (!row) continue;
            // With a topic filter the list could leave this checklist out, and the position worked
            // out below, which counts over the whole index, would not match the list.
            set_para(para::checklist_topics, 0);
            if (k != kind) change_para(para::checklist_index_kind, k);
            const std::optional<window_id> open = open_modeless_dialog(checklist_dialog_id);
            // An open dialog keeps its tables, unless they now belong to the other kind.
            if (!open || k != kind) clear_checklist_index();
            load_checklist_index();
            // Needs the index of kind k in index_, hence after the load, and must precede the
            // filling, which reads the position.
            select_checklist_position(row->description);
            if (open && k != kind)
                fill_checklist_dialog(*open);
            else
                open_checklists(only_window(main_inst_).value_or(no_window));
            return;
        }
        // A name with folders, also an old one with a drive and backslashes, is looked up
        // once more by its file part.
        const std::size_t cut = name.find_last_of("/\\:");
        // Ends the search when there are no folders to cut off or nothing follows the last
        // separator.
        if (cut == std::string::npos || cut + 1 == name.size()) break;
        name = name.substr(cut + 1);
    }
    seams::user_output.error_box(insert_argument("Cannot find %s in Checklist Index file", name), "Checklist Index");
}

// Works out where the sorted list box will hold the description by sorting all descriptions of the
// loaded index. The position fits only an unfiltered list. A description that is not found leaves
// the earlier position.
void select_checklist_position(const std::string& description) {
    string_list all;
    for (const index_row& r : index_) all.push_back(r.description);
    if (const std::optional<int> at = index_of_str(description, sort_strings(all), 0)) prev_list_ = *at;
}

std::optional<std::string> current_checklist_file() {
    // True before the first checklist is shown and after a filling that found none to select.
    if (curr_file_.empty()) return std::nullopt;
    return curr_file_[curr_file_.first()].file;
}

// Forgets the session's state only: the selections stored for each checklist remain, and an open
// dialog is not redrawn.
void reset_checklist_dialog() {
    curr_file_.clear();
    back_file_.clear();
    prev_list_.reset();
}

std::span<const command_row> checklist_command_rows() { return checklist_commands_; }

}  // namespace mdr
