// The Insert Text dialog: its entries (insert.kba and the generated Ansi rows), the text an
// entry inserts, and the dialog's events.
#include "textwin/insert_text_dialog.h"

#include <array>
#include <exception>

#include "document/slot_fonts.h"
#include "files/file_state.h"
#include "files/paths.h"
#include "platform/error.h"
#include "platform/files/program_instance.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/code_page.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/list_items.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/dates.h"
#include "textwin/window_manager.h"

namespace mdr {

// Fills a table of entries when the dialog opens, lists those of one category at a time, and turns
// the selected list position back into the text to insert or copy. Opening loads the file's rows
// first and the generated characters after them; the lookup counts rows in that same order, so
// list and table must stay in step. The event handler reads the chosen category from its own
// one-row table, which outlives the dialog, while the entries are dropped when the window is
// destroyed.
ordered_table<insert_entry_row> e_;
ordered_table<insert_type_row> prev_insert_type_;

namespace {

constexpr int first_ansi_code = 32;
constexpr int last_ansi_code = 255;
constexpr int ansi_entry_count = last_ansi_code - first_ansi_code + 1;
constexpr int long_date = 2;
constexpr int long_date_and_time = 5;

using gui::control_kind;
namespace ic = insert_control;

const gui::control_template insert_controls[] = {
    gui::fixed_control(ic::font_caption, control_kind::static_text, "Font", 4, 3, 87, 9),
    gui::fixed_control(ic::ansi, control_kind::radio_button, "Ansi", 4, 14, 42, 10),
    gui::fixed_control(ic::oper, control_kind::radio_button, "Oper", 49, 14, 42, 10),
    gui::fixed_control(ic::func, control_kind::radio_button, "Func", 4, 25, 42, 10),
    gui::fixed_control(ic::misc, control_kind::radio_button, "Misc", 49, 25, 42, 10),
    gui::fixed_control(ic::open_paren, control_kind::button, "(", 4, 38, 12, 12),
    gui::fixed_control(ic::close_paren, control_kind::button, ")", 17, 38, 12, 12),
    gui::fixed_control(ic::insert, control_kind::default_button, "&Insert", 30, 38, 30, 12),
    gui::fixed_control(ic::copy, control_kind::button, "Co&py", 61, 38, 30, 12),
    gui::fixed_control(ic::char_map, control_kind::button, "Char...", 4, 52, 30, 12),
    gui::fixed_control(gui::cancel_id, control_kind::button, "&Close", 61, 52, 30, 12),
    gui::fixed_control(ic::entries, control_kind::list_box, "", 4, 67, 87, 88),
    gui::fixed_control(resize_mark_id, control_kind::static_text, "", 85, 157, 8, 8),
};
const gui::dialog_template insert_dialog{insert_text_dialog_id, "Insert Text", 95, 166, gui::dialog_layout::fixed,
                                         true, insert_controls};

// An empty table means no radio button has been clicked yet, and Ansi is then the category shown.
int shown_category() {
    return prev_insert_type_.empty() ? insert_category::ansi : prev_insert_type_[prev_insert_type_.first()].category;
}

// Clearing first keeps the table at one row, the one shown_category reads.
void set_shown_category(int category) {
    prev_insert_type_.clear();
    prev_insert_type_.push_back({category});
}

bool is_open() {
    return modelessdlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == insert_text_dialog_id; }) !=
           decltype(modelessdlg_inst_)::npos;
}

// Lists the rows of the shown category in table order, so that list position n is the n-th such
// row, as selected_insert_text expects. The first item is selected at once, which lets Insert work
// without a click in the list; a category without rows leaves nothing selected.
void fill_entries(window_id dlg) {
    const int category = shown_category();
    std::vector<std::string> items;
    for (const insert_entry_row& row : e_)
        if (row.category == category) items.push_back(row.text);
    gui::clear_list_items(dlg, ic::entries);
    gui::add_list_items(dlg, ic::entries, items);
    if (!items.empty()) gui::set_list_selection(dlg, ic::entries, 0);
}

// Reads insert.kba into e_; on a fault its rows are dropped and the fault reported, so
// the dialog shows the Ansi entries alone rather than part of a file.
void read_insert_file() {
    const std::string path = program_folder("insert.kba");
    try {
        text_table_of<ordered_table<insert_entry_row>> table("e_", e_);
        text_table* tables[] = {&table};
        read_table_file(path, tables, nullptr, max_insert_file_size);
    } catch (const numbered_error& err) {
        e_.clear();
        report_error("Loading %s", path, err.number());
    }
}

void set_list_font(window_id dlg) {
    const gui::font f = slot_font(text_window_font_slot, 1);
    gui::set_control_text(dlg, ic::font_caption, "Curr Font: " + f.face);
    // Face, weight and styles come from the slot's font, but the size is always 10 points; a
    // weight of 700 or more counts as bold.
    gui::set_control_font(dlg, ic::entries,
                          gui::font_spec{.family = f.face, .points = 10, .bold = f.weight >= 700, .italic = f.italic,
                                         .underline = f.underline});
}

// Empty text stops here, so a button pressed with nothing to insert does not reach the text window
// at all.
void insert_text(const std::string& text) {
    if (!text.empty()) insert_into_focused_text_window(text);
}

}  // namespace

std::string ansi_character(int code) {
    // The range is tested before the cast to unsigned char, which would otherwise wrap a code such
    // as 321 to 65 and answer "A".
    if (code < first_ansi_code || code > last_ansi_code) return {};
    return gui::windows_1252_to_utf8(static_cast<unsigned char>(code));
}

void add_ansi_entries() {
    // A code without a character still gets its row, for example "  (129)". Leaving it out would
    // shift every later row against the code that selected_insert_text computes from the position.
    for (int code = first_ansi_code; code <= last_ansi_code; ++code)
        e_.push_back({insert_category::ansi, ansi_character(code) + "  (" + std::to_string(code) + ")"});
}

// The names are matched whole and by case: "date" is inserted as it stands. None of them holds a
// blank, since the caller has cut the item at the first one.
std::string expand_insert_text(std::string_view item) {
    if (item == "Date") return format_current_date_time(long_date);
    if (item == "Date/Time") return format_current_date_time(long_date_and_time);
    if (item == "Filename") {
        const std::optional<current_file> f = current_file_name();
        return f ? f->full_name : std::string{};
    }
    return std::string(item);
}

std::string selected_insert_text(window_id dlg) {
    const std::optional<int> selected = gui::list_selection(dlg, ic::entries);
    if (!selected) return {};
    const int category = shown_category();
    int count = 0;
    const insert_entry_row* row = nullptr;
    // The loop runs on after the selected row is found, because count must end as the total of the
    // category for the Ansi test below.
    for (const insert_entry_row& r : e_) {
        if (r.category != category) continue;
        if (count == *selected) row = &r;
        ++count;
    }
    if (!row) return {};
    // The generated rows close the Ansi list; their text starts with the character, which
    // may be the blank itself.
    if (category == insert_category::ansi && *selected >= count - ansi_entry_count)
        return ansi_character(first_ansi_code + *selected - (count - ansi_entry_count));
    const std::size_t blank = row->text.find(' ');
    if (blank == std::string::npos) return {};
    return expand_insert_text(std::string_view(row->text).substr(0, blank));
}

// The desktop's character map programs, tried in this order.
constexpr std::string_view character_map_programs[] = {"gucharmap", "kcharselect"};

void start_character_map() {
    // Only the first program found is tried; if it fails to start, the error is shown and the next
    // name is not looked up.
    for (std::string_view name : character_map_programs) {
        if (std::optional<std::string> path = find_program(name)) {
            if (!start_program(*path, {}))
                seams::user_output.error_box("Cannot start " + *path, "Character Map");
            return;
        }
    }
    seams::user_output.error_box("Cannot find a character map program; install gucharmap or kcharselect", "Character Map");
}

gui::result dlg_insert_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            set_list_font(dlg);
            fill_entries(dlg);
            // The Ansi, Oper, Func and Misc button ids follow the category numbers: category 4
            // gives 10499 + 4 - 1 = 10502, the Ansi button.
            gui::set_check(dlg, ic::oper + shown_category() - 1, 1);
            dialog_open_hook(dlg, insert_text_dialog_id, 1);
            return 0;
        case gui::event_kind::size:
            dialog_mouse_hook(dlg, e);  // places the resize mark; the controls follow here
            stretch_control_to_dialog(dlg, ic::font_caption, 19, 0);
            stretch_control_to_dialog(dlg, ic::entries, 19, 30);
            place_resize_mark(dlg);
            return 0;
        case gui::event_kind::control:
            if (e.control_id == ic::entries) {
                if (e.notify == gui::notify_code::double_clicked) insert_text(selected_insert_text(dlg));
                return 0;
            }
            if (e.notify != gui::notify_code::clicked) return 0;
            switch (e.control_id) {
                case ic::oper:
                case ic::func:
                case ic::misc:
                case ic::ansi:
                    // The reverse of the sum at create: 10500 - 10498 = 2, Func. The category must
                    // be stored before fill_entries, which reads it.
                    set_shown_category(e.control_id - ic::insert);
                    fill_entries(dlg);
                    return 0;
                case ic::insert: insert_text(selected_insert_text(dlg)); return 0;
                case ic::copy:
                    // An empty result leaves the clipboard's present contents alone.
                    if (std::string text = selected_insert_text(dlg); !text.empty()) gui::set_clipboard_text(text);
                    return 0;
                case ic::open_paren: insert_text("("); return 0;
                case ic::close_paren: insert_text(")"); return 0;
                case ic::char_map:
                    gui::end_dialog(dlg, gui::cancel_id);
                    start_character_map();
                    return 0;
                default: break;
            }
            break;
        case gui::event_kind::destroy:
            dialog_close_hook(dlg);
            // The category row is left in place, so the next opening shows the same list.
            e_.clear();
            return 0;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

bool open_insert_text_dialog(window_id owner) {
    if (is_open()) return false;
    // The order matters: a fault in reading clears the whole table, so the generated rows are
    // added afterwards, and they must come last for the position arithmetic. All rows must be
    // there before the dialog is created, as its create event fills the list from them.
    e_.clear();
    read_insert_file();
    add_ansi_entries();
    return gui::create_modeless_dialog(insert_dialog, owner, dlg_insert_eh) != no_window;
}

}  // namespace mdr
