// Random Words: the word lists of the "Single Word" topic, the random line, and the dialog.
//
// [SECTION] Word lists   [SECTION] Dialog
#include "tools/random_words.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "document/derived.h"
#include "files/paths.h"
#include "platform/error.h"
#include "platform/files/whole_file.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/dialogs.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/util/file_utils.h"
#include "shell/util/numeric.h"
#include "tools/checklist_index.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Word lists

namespace {

// Word lists read whole; a larger file is refused.
constexpr std::size_t most_word_list_bytes = std::size_t{16} << 20;

// The checklists of the document's index filed under the topic "Single Word". The index is
// read afresh, never through the tables an open Checklist dialog holds.
std::vector<index_row> single_word_rows() {
    // The index is read again on each call, so both the names offered and the file looked up later
    // reflect its state at that moment. Without an index there are no rows, and the dialog opens
    // with empty combo boxes.
    const std::optional<checklist_index> index = read_checklist_index(checklist_index_kind());
    if (!index) return {};
    std::uint32_t mask = 0;
    // Topic numbers count from 1 while mask bits count from 0: topic 3 sets bit 2, value 4.
    // Several topics of this name add their bits together; with none the mask stays 0 and no row
    // passes the test below.
    for (const topic_row& t : index->topics)
        if (t.name == "Single Word") mask |= 1u << (t.number - 1);
    std::vector<index_row> rows;
    for (const index_row& r : index->rows)
        if (r.topic_mask & mask) rows.push_back(r);
    return rows;
}

}  // namespace

std::vector<std::string> single_word_lists() {
    std::vector<std::string> names;
    for (const index_row& r : single_word_rows()) names.push_back(r.description);
    // The combo boxes are sorted: their positions are those of the sorted names.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Compares without regard to case, so "animals" comes before "Birds". The casts matter
        // because std::tolower is undefined for negative char values, which bytes above 127 can
        // be.
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    });
    return names;
}

// Descriptions are matched exactly, case included, and the first row wins when two share one. No
// value means the index no longer holds the description, or could not be read.
std::optional<std::string> word_list_file(const std::string& description) {
    for (const index_row& r : single_word_rows())
        if (r.description == description) return r.file;
    return std::nullopt;
}

// Returns the line after the one holding position at, wrapping to the first. For "ab\ncd\nef",
// positions 0 to 2 give "cd", 3 to 5 give "ef", and 6 and 7 find no further line feed and give
// "ab". A negative position counts as 0, one past the end gives the first line.
std::string line_after_position(std::string text, int at) {
    std::erase(text, '\r');
    while (!text.empty() && text.back() == '\n') text.pop_back();
    if (text.empty()) return {};
    const std::size_t lf = text.find('\n', static_cast<std::size_t>(std::max(at, 0)));
    const std::size_t from = lf == std::string::npos ? 0 : lf + 1;
    // For the last line find returns npos; the huge length left after subtracting from is cut by
    // substr to the end of the text.
    return text.substr(from, text.find('\n', from) - from);
}

// Draws a byte position rather than a line number, so a line's chance grows with the length of the
// line before it. An unreadable file is reported and gives an empty text, just as an empty file
// does silently.
std::string random_line_of_file(const std::string& file) {
    // Beside the index first, as the Checklist dialog finds its files.
    const std::string path = checklist_file_path(file).value_or(read_data_file(file));
    std::string text;
    try {
        text = read_whole_file(path, most_word_list_bytes);
    } catch (const numbered_error&) {
        seams::user_output.error_box(file + " not found", "Random Word");
        return {};
    }
    // Stripped before the draw so that the position is drawn from the same text
    // line_after_position searches; otherwise trailing blank lines would add to the first line's
    // chance.
    std::erase(text, '\r');
    while (!text.empty() && text.back() == '\n') text.pop_back();
    if (text.empty()) return {};
    const int at = random_int(static_cast<int>(std::min<std::size_t>(text.size(), 0x7FFFFFFF)));
    return line_after_position(std::move(text), at);
}

// "sun" and "sea" give "sun + sea"; when one is empty the other stands alone, without the plus
// sign.
std::string combine_random_words(const std::string& w1, const std::string& w2) {
    if (w2.empty()) return w1;
    if (w1.empty()) return w2;
    return w1 + " + " + w2;
}

// The setting holds four numbers: checked and position for the first list, then the same for the
// second. A wrong count or a flag other than 0 or 1 brings back the default, the first list
// checked and the second not. Positions are not tested here, since fill_rword_dialog corrects them
// once the number of names is known.
std::vector<int> random_words_choice() {
    std::vector<int> list = regi_get_list("RWord");
    const bool good = list.size() == 4 && (list[0] == 0 || list[0] == 1) && (list[2] == 0 || list[2] == 1);
    return good ? list : std::vector<int>{1, 0, 0, 0};
}

// ---------------------------------------------------------------- [SECTION] Dialog

namespace {

using namespace rword_ctl;
using gui::control_kind;
using gui::fixed_control;
namespace cs = gui::control_style;

// The two lists' choices while the dialog is open: checked, and the combo box position.
struct rword_para {
    int checked = 0;
    int index = 0;
};
// Loaded by open_random_words before the dialog exists, kept in step by on_rword_control, and
// written to the settings when the dialog is destroyed.
rword_para prev_rword_para_[2];

const gui::control_template rword_controls[] = {
    fixed_control(text_edit, control_kind::edit, "", 4, 4, 172, 12),
    fixed_control(next_button, control_kind::default_button, "&Next", 4, 20, 40, 14),
    fixed_control(copy_button, control_kind::button, "Co&py", 48, 20, 40, 14),
    fixed_control(gui::cancel_id, control_kind::button, "&Close", 92, 20, 40, 14),
    fixed_control(extend_button, control_kind::button, "<<", 136, 20, 20, 14),
    fixed_control(list1_box, control_kind::check_box, "Checklist 1", 4, 40, 56, 10),
    fixed_control(list1_combo, control_kind::combo_box, "", 62, 38, 114, 12, cs::sorted),
    fixed_control(list2_box, control_kind::check_box, "Checklist 2", 4, 56, 56, 10),
    fixed_control(list2_combo, control_kind::combo_box, "", 62, 54, 114, 12, cs::sorted),
    fixed_control(promote_button, control_kind::button, "&Promote", 4, 72, 40, 14),
    fixed_control(help_button, control_kind::button, "Help", 48, 72, 40, 14),
};
const gui::dialog_template rword_dialog{random_words_dialog_id,    "Random Words", 180,           90,
                                        gui::dialog_layout::fixed, true,           rword_controls};

// The text field follows the dialog's width, this far from its right edge.
constexpr int text_right_margin = 24;

// Handles list n, 0 or 1, by adding n to the first list's control ids, so each pair of ids must
// stay consecutive. An unchecked box, no selection or a description gone from the index gives an
// empty text, which combine_random_words leaves out.
std::string word_from_checklist(window_id dlg, int n) {
    if (gui::get_check(dlg, list1_box + n) != 1) return {};
    const std::vector<std::string> items = gui::list_items(dlg, list1_combo + n);
    const std::optional<int> at = gui::list_selection(dlg, list1_combo + n);
    if (!at || *at < 0 || *at >= static_cast<int>(items.size())) return {};
    const std::optional<std::string> file = word_list_file(items[static_cast<std::size_t>(*at)]);
    if (!file) return {};
    return random_line_of_file(*file);
}

void fill_rword_dialog(window_id dlg) {
    const std::vector<std::string> names = single_word_lists();
    for (int n = 0; n < 2; ++n) {
        gui::set_check(dlg, list1_box + n, prev_rword_para_[n].checked);
        for (const std::string& name : names) gui::add_list_item(dlg, list1_combo + n, name);
        int index = prev_rword_para_[n].index;
        // A position past the list takes its first entry.
        if (index < 0 || index >= static_cast<int>(names.size())) index = 0;
        // The corrected position is stored back, so closing saves it even if the user never
        // touches the combo box: a saved 5 with three names becomes 0.
        prev_rword_para_[n].index = index;
        if (!names.empty()) gui::set_list_selection(dlg, list1_combo + n, index);
    }
}

gui::result on_rword_control(window_id dlg, const gui::event& e) {
    const bool clicked = e.notify == gui::notify_code::clicked;
    switch (e.control_id) {
    case help_button:
        if (clicked) show_help(help_topic::random_words);
        return 0;
    case list1_box:
    case list2_box:
        if (clicked) {
            rword_para& p = prev_rword_para_[e.control_id - list1_box];
            // Mirrors the check box by flipping instead of reading it, which holds because
            // fill_rword_dialog set both from the same value.
            p.checked = 1 - p.checked;
        }
        return 0;
    case list1_combo:
    case list2_combo:
        if (e.notify == gui::notify_code::selection_changed)
            prev_rword_para_[e.control_id - list1_combo].index = gui::list_selection(dlg, e.control_id).value_or(0);
        return 0;
    case next_button: {
        if (!clicked) return 0;
        const std::string w1 = word_from_checklist(dlg, 0);
        const std::string w2 = word_from_checklist(dlg, 1);
        // Replaces whatever the field held, and empties it when neither list yields a word.
        gui::set_control_text(dlg, text_edit, combine_random_words(w1, w2));
        // Drawing also folds the list controls away. The label changes with the height because the
        // extend button reads it to know which way to go.
        gui::set_control_text(dlg, extend_button, ">>");
        fit_dialog_height_to_control(dlg, list1_box, 24);
        return 0;
    }
    case promote_button:
        // Takes the field as it stands, including what the user typed, and passes it on as a
        // single line: "sun + sea" is not split.
        if (clicked) create_objects_from_lines(0, {gui::get_control_text(dlg, text_edit)});
        return 0;
    case copy_button:
        if (clicked) gui::set_clipboard_text(gui::get_control_text(dlg, text_edit));
        return 0;
    case extend_button:
        if (!clicked) return 0;
        // The label is the only record of the state: "<<" means the lower controls are showing and
        // the click hides them.
        if (gui::get_control_text(dlg, extend_button) == "<<") {
            gui::set_control_text(dlg, extend_button, ">>");
            fit_dialog_height_to_control(dlg, list1_box, 24);
        } else {
            gui::set_control_text(dlg, extend_button, "<<");
            fit_dialog_height_to_control(dlg, help_button, 60);
        }
        return 0;
    default: return std::nullopt;
    }
}

gui::result dlg_random_words_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
    case gui::event_kind::create:
        dialog_open_hook(dlg, random_words_dialog_id, 0);
        fill_rword_dialog(dlg);
        return 0;
    case gui::event_kind::control: dialog_mouse_hook(dlg, e); return on_rword_control(dlg, e);
    case gui::event_kind::size:
        dialog_mouse_hook(dlg, e);  // places the resize mark; the controls follow here
        stretch_control_to_dialog(dlg, text_edit, text_right_margin, 0);
        return 0;
    case gui::event_kind::destroy:
        // Fitted to the same control whether the dialog was folded or not, and before the close
        // hook runs.
        fit_dialog_height_to_control(dlg, list2_box, 49);
        dialog_close_hook(dlg);
        // The order must match what random_words_choice reads. Saving here covers each way of
        // closing the dialog, not just the Close button.
        regi_set_list("RWord", {prev_rword_para_[0].checked, prev_rword_para_[0].index, prev_rword_para_[1].checked,
                                prev_rword_para_[1].index});
        return std::nullopt;
    default: break;
    }
    return common_dialog_steps(dlg, e);
}

bool random_words_command(int, int) {
    open_random_words(only_window(main_inst_).value_or(no_window));
    return true;
}

// Tag                      Rules                   Focus
constexpr command_row random_words_commands_[] = {
    {menu_tag::random_words, {random_words_command}, focus_rule::diagram},
};

}  // namespace

// The choices must be in place before the dialog runs, because its create event fills the controls
// from them. The call is modal, so the two shared rows serve one dialog at a time.
void open_random_words(window_id window) {
    seed_random_from_clock();
    const std::vector<int> choice = random_words_choice();
    prev_rword_para_[0] = {choice[0], choice[1]};
    prev_rword_para_[1] = {choice[2], choice[3]};
    gui::run_modal_dialog(rword_dialog, window, dlg_random_words_eh);
}

std::span<const command_row> random_words_command_rows() { return random_words_commands_; }

}  // namespace mdr
