// The dialogs of the rich-text windows (Richtext Paragraph Format, Find Text, Replace Text),
// the search they share with Find Next, Replace and Change All.
#include "shell/help/help.h"
#include "shell/state/change_marks.h"
#include "textwin/rich_dialogs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "files/backup.h"
#include "files/workflow.h"
#include "platform/gui/dialogs.h"
#include "shell/help/help_topics.h"
#include "shell/seams.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/window_services.h"
#include "textwin/rich_window.h"

namespace mdr {

// The last search, shared by the Find dialog, the Replace dialog and Find Next. Find's OK and the
// Find Next, Replace and Change All buttons overwrite it; both dialogs fill their fields from it
// when they open, and search_rich_text takes text, direction and options from it. The origin is
// not part of it and is passed separately.
find_settings find_text0_;

namespace {

using gui::control_kind;
using gui::fixed_control;
namespace pc = paragraph_control;
namespace fc = find_control;
namespace rc = replace_control;
namespace so = search_origin;

constexpr int twips_per_inch = 1440;
// An indent field takes inches from -widest to widest: any page fits, and twips stay far
// from overflowing an int.
constexpr double widest_indent = 100;

// ---------------------------------------------------------------- [SECTION] Templates

const gui::control_template paragraph_controls[] = {
    fixed_control(pc::align_group, control_kind::group_box, "Align", 6, 4, 51, 41),
    fixed_control(pc::align_left, control_kind::radio_button, "Left", 12, 13, 35, 10),
    fixed_control(pc::align_center, control_kind::radio_button, "Center", 12, 23, 36, 10),
    fixed_control(pc::align_right, control_kind::radio_button, "Right", 12, 33, 40, 10),
    fixed_control(pc::indent_group, control_kind::group_box, "Indent (inch)", 61, 4, 65, 52),
    fixed_control(pc::left_caption, control_kind::static_text, "Left", 66, 14, 16, 10),
    fixed_control(pc::left, control_kind::edit, "", 99, 13, 23, 12),
    fixed_control(pc::right_caption, control_kind::static_text, "Right", 66, 28, 20, 10),
    fixed_control(pc::right, control_kind::edit, "", 99, 27, 23, 12),
    fixed_control(pc::first_caption, control_kind::static_text, "First line", 66, 42, 30, 10),
    fixed_control(pc::first, control_kind::edit, "", 99, 41, 23, 12),
    fixed_control(pc::bulleted, control_kind::check_box, "Bulleted List", 62, 62, 53, 10),
    fixed_control(gui::ok_id, control_kind::default_button, "&OK", 12, 50, 40, 12),
    fixed_control(gui::cancel_id, control_kind::button, "&Cancel", 12, 62, 40, 12),
};
const gui::dialog_template paragraph_dialog{paragraph_format_dialog_id, "Richtext Paragraph Format", 132, 78,
                                            gui::dialog_layout::fixed, false, paragraph_controls};

// The three Origin buttons carry the search_origin values as their control ids, so the id of the
// checked button can go straight to search_rich_text as the origin.
const gui::control_template find_controls[] = {
    fixed_control(fc::text_caption, control_kind::static_text, "Text to Find", 6, 4, 42, 10),
    fixed_control(fc::text, control_kind::edit, "", 54, 3, 80, 12),
    fixed_control(fc::origin_group, control_kind::group_box, "Origin", 6, 18, 66, 45),
    fixed_control(so::entire_scope, control_kind::radio_button, "Entire Scope", 13, 27, 53, 10),
    fixed_control(so::from_cursor, control_kind::radio_button, "From Cursor", 13, 39, 52, 10),
    fixed_control(so::selected_text, control_kind::radio_button, "Selected Text", 13, 50, 56, 10),
    fixed_control(fc::direction_group, control_kind::group_box, "Direction", 78, 18, 54, 45),
    fixed_control(fc::forward, control_kind::radio_button, "Forward", 83, 28, 43, 10),
    fixed_control(fc::backward, control_kind::radio_button, "Backward", 83, 40, 44, 10),
    fixed_control(fc::option_group, control_kind::group_box, "Option", 6, 65, 151, 21),
    fixed_control(fc::case_sensitive, control_kind::check_box, "Case Sensitive", 12, 73, 61, 10),
    fixed_control(fc::whole_word, control_kind::check_box, "Whole Words only", 79, 73, 73, 10),
    fixed_control(gui::ok_id, control_kind::default_button, "&Find", 142, 21, 36, 12),
    fixed_control(gui::cancel_id, control_kind::button, "&Close", 142, 36, 36, 12),
    fixed_control(fc::help, control_kind::button, "Help", 142, 50, 36, 12),
};
const gui::dialog_template find_dialog{find_text_dialog_id, "Find Text", 183, 90, gui::dialog_layout::fixed, false,
                                       find_controls};

// No button here has gui::ok_id: Find Next and Replace leave the dialog open, and it ends through
// Close or through Change All, which passes its own id as the result.
const gui::control_template replace_controls[] = {
    fixed_control(rc::text_caption, control_kind::static_text, "Text to Find", 8, 7, 40, 10),
    fixed_control(rc::text, control_kind::edit, "", 55, 5, 141, 12),
    fixed_control(rc::replacement_caption, control_kind::static_text, "Replace by", 9, 22, 41, 10),
    fixed_control(rc::replacement, control_kind::edit, "", 55, 20, 141, 12),
    fixed_control(rc::origin_group, control_kind::group_box, "Origin", 8, 36, 70, 46),
    fixed_control(rc::entire_scope, control_kind::radio_button, "Entire Scope", 15, 46, 53, 10),
    fixed_control(rc::from_cursor, control_kind::radio_button, "From Cursor", 15, 58, 52, 10),
    fixed_control(rc::selected_text, control_kind::radio_button, "Selected Text", 15, 69, 56, 10),
    fixed_control(rc::direction_group, control_kind::group_box, "Direction", 89, 36, 65, 45),
    fixed_control(rc::forward, control_kind::radio_button, "Forward", 94, 47, 44, 10),
    fixed_control(rc::backward, control_kind::radio_button, "Backward", 94, 58, 46, 10),
    fixed_control(rc::option_group, control_kind::group_box, "Option", 8, 86, 147, 25),
    fixed_control(rc::case_sensitive, control_kind::check_box, "Case Sensitive", 15, 95, 61, 10),
    fixed_control(rc::whole_word, control_kind::check_box, "Whole Word only", 83, 95, 69, 10),
    fixed_control(rc::find_next, control_kind::button, "Find Next", 161, 38, 40, 12),
    fixed_control(rc::replace, control_kind::button, "Replace", 161, 54, 40, 12),
    fixed_control(rc::change_all, control_kind::button, "Change All", 161, 69, 40, 12),
    fixed_control(gui::cancel_id, control_kind::button, "&Close", 161, 84, 40, 12),
    fixed_control(rc::help, control_kind::button, "&Help", 161, 98, 40, 12),
};
const gui::dialog_template replace_dialog{replace_text_dialog_id, "Replace Text", 209, 118,
                                          gui::dialog_layout::fixed, false, replace_controls};

// The Align buttons and the editor's alignments.
struct para_alignment_row {
    int control_id;
    int alignment;
};
// Read in both directions: alignment to button when the dialog is filled, button to alignment when
// the format is built. Both look for a matching value, so the order of the rows does not matter.
const para_alignment_row para_alignment_[] = {
    {pc::align_left, richedit::para_align::left},
    {pc::align_right, richedit::para_align::right},
    {pc::align_center, richedit::para_align::center},
};

// ---------------------------------------------------------------- [SECTION] Shared steps

// The editor's positions count UTF-16 code units, as the toolkit's text does: a character
// outside the Basic Multilingual Plane takes two.
int rich_text_length(std::string_view utf8) {
    // Bytes of the form 10xxxxxx continue a character and are skipped, so each character counts
    // once, at its lead byte. A lead byte of 0xF0 or more starts a four-byte sequence, which is a
    // surrogate pair in UTF-16. The letter a, a euro sign and an emoji are 1 + 3 + 4 bytes but
    // give 1 + 1 + 2 = 4.
    int n = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;
        n += c >= 0xF0 ? 2 : 1;
    }
    return n;
}

// Refuses a change of the text, once and before it, in a locked document or a read-only
// window (the Object windows of locked levels open read-only).
bool refuse_rich_change(window_id control) {
    // True means that the box has been shown and the caller must return without touching the text.
    // Callers ask this after their cheaper tests, so a request that would change nothing, such as
    // invalid fields or a search without a hit, does not bring up the box.
    if (!is_file_locked() && !richedit::rich_read_only(control)) return false;
    seams::user_output.error_box("File is Locked", "Changing Richtext");
    return true;
}

// An edit of an Object's text changes the document.
void note_rich_change(window_id win) {
    // A window whose ref is 0 belongs to no Object, so its edits leave the document's change mark
    // alone. Call this after the edit has succeeded, not before.
    if (rich_window_ref(win) != 0) mark_document_changed();
}

// Gives the shortest decimal text that reads back as the same double: 360 twips become 0.25. The
// cast must come before the division, since 360 / 1440 in integers would be 0.
std::string inches_text(int twips) {
    char buf[32];
    const double inches = static_cast<double>(twips) / twips_per_inch + 0.0;  // + 0.0: never "-0"
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, inches);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// Returns the first id in the list whose button is checked, or 0 when none is. The callers rely on
// that 0: as an origin it makes search_rich_text return false, and as an alignment it matches no
// table row and leaves the default, left.
int checked_of(window_id dlg, std::initializer_list<int> ids) {
    for (int id : ids)
        if (gui::get_check(dlg, id) == 1) return id;
    return 0;
}

// The notification is tested along with the id because a control can send other notifications than
// a click under the same id.
bool clicked(const gui::event& e, int id) {
    return e.kind == gui::event_kind::control && e.control_id == id && e.notify == gui::notify_code::clicked;
}

// ---------------------------------------------------------------- [SECTION] Running dialogs

// Each dialog is modal: one of a kind runs at a time, with these values.
struct paragraph_run {
    // What the dialog shows at its start. The handler writes values and accepted when OK is
    // clicked; without accepted, values holds nothing the user confirmed.
    richedit::para_format shown;
    paragraph_values values;
    bool accepted = false;
};
// Points to a local variable of open_paragraph_format_dialog while its modal loop runs and is null
// otherwise, which is why the handler tests it before each use. find_shown and replace_shown work
// the same way.
paragraph_run* paragraph_shown = nullptr;

// The selection is taken before the dialog opens. It decides which Origin button starts checked,
// and the same span bounds the search after OK.
struct find_run {
    richedit::rich_span selection;
    find_values values;
    bool accepted = false;
};
find_run* find_shown = nullptr;

// Holds just the two windows: the Replace buttons act while the dialog is open, so the selection
// is read afresh at each click instead of being kept here.
struct replace_run {
    window_id win = no_window;
    window_id control = no_window;
};
replace_run* replace_shown = nullptr;

// The editor stores the first line's indent and the offset of the following lines from it, while
// the dialog shows the indent of the following lines and the first line relative to them. A start
// indent of 0 with an offset of 360 twips therefore shows as Left 0.25 and First line -0.25.
// paragraph_format_from is the inverse, and the two must change together.
void fill_paragraph_dialog(window_id dlg, const richedit::para_format& f) {
    gui::set_control_text(dlg, pc::left, inches_text(f.start_indent + f.offset));
    gui::set_control_text(dlg, pc::right, inches_text(f.right_indent));
    gui::set_control_text(dlg, pc::first, inches_text(-f.offset));
    gui::set_check(dlg, pc::bulleted, f.numbering == 1 ? 1 : 0);
    for (const para_alignment_row& row : para_alignment_)
        if (row.alignment == f.alignment) gui::set_check(dlg, row.control_id, 1);
    const std::pair<int, const char*> fields[] = {{pc::left, "Left"}, {pc::right, "Right"}, {pc::first, "First line"}};
    for (const auto& [id, name] : fields)
        gui::set_real_field(dlg, id, {name, -widest_indent, widest_indent, false});
}

// The three indents are optional values, empty when a field yields no number;
// paragraph_format_from turns down the whole set if one is missing.
paragraph_values paragraph_dialog_values(window_id dlg) {
    paragraph_values v;
    v.bulleted = gui::get_check(dlg, pc::bulleted) == 1 ? 1 : 0;
    v.left = gui::real_field_value(dlg, pc::left);
    v.right = gui::real_field_value(dlg, pc::right);
    v.first = gui::real_field_value(dlg, pc::first);
    v.align_id = checked_of(dlg, {pc::align_left, pc::align_center, pc::align_right});
    return v;
}

void fill_find_dialog(window_id dlg, const richedit::rich_span& selection) {
    gui::set_control_text(dlg, fc::text, find_text0_.text);
    gui::set_check(dlg, fc::case_sensitive, find_text0_.case_sensitive);
    gui::set_check(dlg, fc::whole_word, find_text0_.whole_word);
    // Selected Text is preset when something is selected, otherwise From Cursor. One origin is
    // thus checked from the start, whatever the previous search used.
    gui::set_check(dlg, selection.start < selection.end ? so::selected_text : so::from_cursor, 1);
    gui::set_check(dlg, find_text0_.direction == 2 ? fc::backward : fc::forward, 1);
}

find_values find_dialog_values(window_id dlg) {
    find_values v;
    v.text = gui::get_control_text(dlg, fc::text);
    v.case_sensitive = gui::get_check(dlg, fc::case_sensitive);
    v.whole_word = gui::get_check(dlg, fc::whole_word);
    v.origin = checked_of(dlg, {so::entire_scope, so::from_cursor, so::selected_text});
    v.direction = gui::get_check(dlg, fc::backward) == 1 ? 2 : 1;
    return v;
}

void fill_replace_dialog(window_id dlg, const richedit::rich_span& selection) {
    gui::set_control_text(dlg, rc::text, find_text0_.text);
    gui::set_control_text(dlg, rc::replacement, "");
    gui::set_check(dlg, rc::case_sensitive, find_text0_.case_sensitive);
    gui::set_check(dlg, rc::whole_word, find_text0_.whole_word);
    gui::set_check(dlg, selection.start < selection.end ? rc::selected_text : rc::from_cursor, 1);
    gui::set_check(dlg, find_text0_.direction == 2 ? rc::backward : rc::forward, 1);
}

// Replace: whatever is selected gives way to the replacement, without comparing it with the
// search text; one undo step.
void replace_selection(const replace_run& run, const std::string& replacement) {
    // The refusal comes before the edit, and the change is noted only if the editor reports
    // success. An empty replacement goes through rich_clear, so replacing by nothing deletes the
    // selection.
    if (refuse_rich_change(run.control)) return;
    const bool done = replacement.empty() ? richedit::rich_clear(run.control)
                                          : richedit::replace_rich_selection(run.control, replacement);
    if (done) note_rich_change(run.win);
    set_focus_quietly(run.control);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Paragraph format

std::optional<richedit::para_format> paragraph_format_from(const paragraph_values& v) {
    // One missing indent rejects the whole format, so a paragraph never gets part of the values.
    if (!v.left || !v.right || !v.first) return std::nullopt;
    richedit::para_format f;
    // The mask names each field set below. Tab stops are among them with a count of 0, so the
    // format carries an empty tab list rather than leaving tabs out.
    f.mask = richedit::para_mask::start_indent | richedit::para_mask::right_indent | richedit::para_mask::offset |
             richedit::para_mask::alignment | richedit::para_mask::tab_stops | richedit::para_mask::numbering;
    f.numbering = v.bulleted;
    // lround: halves away from zero.
    f.start_indent = static_cast<int>(std::lround((*v.left + *v.first) * twips_per_inch));
    f.right_indent = static_cast<int>(std::lround(*v.right * twips_per_inch));
    f.offset = static_cast<int>(std::lround(-*v.first * twips_per_inch));
    f.alignment = richedit::para_align::left;
    for (const para_alignment_row& row : para_alignment_)
        if (row.control_id == v.align_id) f.alignment = row.alignment;
    f.tab_count = 0;
    return f;
}

// The values are checked before the lock, so incomplete fields fail without a message box. False
// covers incomplete values, a refused change and a failure reported by the editor.
bool apply_paragraph_format(window_id control, const paragraph_values& v) {
    const std::optional<richedit::para_format> f = paragraph_format_from(v);
    if (!f || refuse_rich_change(control)) return false;
    return richedit::set_selection_para_format(control, *f);
}

void paragraph_dialog_result(window_id control, int button, const paragraph_values& v) {
    if (button == gui::ok_id) apply_paragraph_format(control, v);
}

// Fills the dialog on creation and copies its fields into the current paragraph_run on OK. The
// format is not applied here but after the modal loop has ended, in paragraph_dialog_result.
gui::result dlg_indent_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            if (paragraph_shown) fill_paragraph_dialog(dlg, paragraph_shown->shown);
            dialog_open_hook(dlg, paragraph_format_dialog_id, 0);
            return 0;
        case gui::event_kind::destroy: dialog_close_hook(dlg); return 0;
        default: break;
    }
    if (dialog_mouse_hook(dlg, e)) return 0;
    // Checking the box gives the bullet's hanging indent; unchecking changes no field.
    if (clicked(e, pc::bulleted) && gui::get_check(dlg, pc::bulleted) == 1) {
        gui::set_control_text(dlg, pc::left, "0.25");
        gui::set_control_text(dlg, pc::first, "-0.25");
        return 0;
    }
    // The dialog package lets OK through only with numbers in the fields.
    if (clicked(e, gui::ok_id) && paragraph_shown) {
        paragraph_shown->values = paragraph_dialog_values(dlg);
        paragraph_shown->accepted = true;
    }
    // OK falls through to here on purpose: the values are stored, and the empty result leaves the
    // click to the dialog package, which ends the dialog.
    return std::nullopt;
}

bool open_paragraph_format_dialog(window_id win) {
    const window_id control = rich_control(win);
    paragraph_run run;
    run.shown = richedit::selection_para_format(control);
    // An alignment outside this range matches no Align button, so the dialog is not opened and the
    // result is false, the same as for Cancel.
    if (run.shown.alignment < richedit::para_align::left || run.shown.alignment > richedit::para_align::center)
        return false;
    // The previous pointer is put back after the modal loop, so no pointer to this function's
    // local run survives its return and an outer run would get its own values back.
    paragraph_run* outer = paragraph_shown;
    paragraph_shown = &run;
    const int code = gui::run_modal_dialog(paragraph_dialog, win, dlg_indent_eh);
    paragraph_shown = outer;
    const int button = code == gui::ok_id && run.accepted ? gui::ok_id : gui::cancel_id;
    paragraph_dialog_result(control, button, run.values);
    // True says that OK was chosen, not that the format was applied: the result of
    // apply_paragraph_format is not passed on.
    return button == gui::ok_id;
}

// ---------------------------------------------------------------- [SECTION] Find

bool search_rich_text(window_id control, int start, int end, int origin) {
    const find_settings& s = find_text0_;
    const int flags = (s.direction == 1 ? richedit::find_flag::down : 0) +
                      (s.case_sensitive ? richedit::find_flag::match_case : 0) +
                      (s.whole_word ? richedit::find_flag::whole_word : 0);
    // The range 0 to -1 stands for the whole text, -1 meaning up to its end. With a selection from
    // 5 to 9, From Cursor searches from 5 to the end when going forward and 0 to 9 when going
    // backward, while Selected Text gives 5 to 9.
    int min = 0;
    int max = -1;
    switch (origin) {
        case so::entire_scope: break;
        case so::from_cursor:
            if (s.direction == 1) min = start;
            else max = end;
            break;
        case so::selected_text:
            min = start;
            max = end;
            break;
        default: return false;
    }
    // An empty search text finds nothing.
    const int pos = s.text.empty() ? -1 : richedit::rich_find(control, s.text, flags, min, max);
    show_search_result(control, pos, s.text);
    return pos >= 0;
}

void show_search_result(window_id control, int pos, const std::string& text) {
    if (pos < 0) {
        seams::user_output.information_box("Search string not found: " + text, "Finding Text");
        return;
    }
    // The end of the hit is computed from the search text, so it must be counted in the editor's
    // UTF-16 units; the byte length would select too much after a non-ASCII character.
    richedit::set_rich_selection(control, pos, pos + rich_text_length(text));
    set_focus_quietly(control);
}

void find_dialog_result(const find_values& v, window_id control, int start, int end) {
    // Stored before searching, and kept even when nothing is found, because Find Next and the next
    // dialog start from these settings.
    find_text0_ = {v.text, v.direction, v.case_sensitive, v.whole_word};
    search_rich_text(control, start, end, v.origin);
}

bool find_next_in_rich_window(window_id win) {
    const window_id control = rich_control(win);
    const int start = richedit::rich_selection(control).start;
    // Moves one position off the selection's start so that the hit selected last is not found
    // again. Forward, this also finds overlapping hits: in "aaa", the text "aa" is found at 0 and
    // then at 1.
    const int from = find_text0_.direction == 1 ? start + 1 : start - 1;
    // The same position serves as start and end because From Cursor reads just one of them,
    // depending on the direction.
    return search_rich_text(control, from, from, so::from_cursor);
}

gui::result dlg_find_text_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            if (find_shown) fill_find_dialog(dlg, find_shown->selection);
            dialog_open_hook(dlg, find_text_dialog_id, 1);
            return 0;
        case gui::event_kind::destroy: dialog_close_hook(dlg); return 0;
        default: break;
    }
    if (dialog_mouse_hook(dlg, e)) return 0;
    if (clicked(e, fc::help)) {
        show_help(help_topic::find);
        return 0;
    }
    if (clicked(e, gui::ok_id) && find_shown) {
        // The fields are read while the dialog's controls still exist; open_find_text_dialog runs
        // the search after the dialog has closed.
        find_shown->values = find_dialog_values(dlg);
        find_shown->accepted = true;
    }
    return std::nullopt;
}

bool open_find_text_dialog(window_id win) {
    const window_id control = rich_control(win);
    find_run run;
    run.selection = richedit::rich_selection(control);
    find_run* outer = find_shown;
    find_shown = &run;
    const int code = gui::run_modal_dialog(find_dialog, win, dlg_find_text_eh);
    find_shown = outer;
    if (code != gui::ok_id || !run.accepted) return false;
    find_dialog_result(run.values, control, run.selection.start, run.selection.end);
    // True means that a search was run, whether or not it found something.
    return true;
}

// ---------------------------------------------------------------- [SECTION] Replace

void store_replace_settings(window_id dlg) {
    // Forward counts 1 and Backward 2, so the two radio buttons give the direction code directly:
    // 1 + 2 * 0 = 1 or 0 + 2 * 1 = 2.
    find_text0_ = {gui::get_control_text(dlg, rc::text),
                   gui::get_check(dlg, rc::forward) + 2 * gui::get_check(dlg, rc::backward),
                   gui::get_check(dlg, rc::case_sensitive), gui::get_check(dlg, rc::whole_word)};
}

// A bare step of Change All: it neither tests for a lock nor marks the document, both of which the
// caller does once for the whole run.
bool replace_found_text(window_id control, int pos, const std::string& text, const std::string& replacement) {
    richedit::set_rich_selection(control, pos, pos + rich_text_length(text));
    // The editor leaves the caret after what it inserted, where the next search starts.
    return replacement.empty() ? richedit::rich_clear(control) : richedit::replace_rich_selection(control, replacement);
}

int change_all_in_rich_window(window_id win, const std::string& text, const std::string& replacement,
                              int case_sensitive, int whole_word) {
    // The result is -1 when there is no search text or the change is refused, 0 when nothing
    // matches, and otherwise the number of replacements.
    if (text.empty()) return -1;
    const window_id control = rich_control(win);
    const int flags = richedit::find_flag::down + (case_sensitive ? richedit::find_flag::match_case : 0) +
                      (whole_word ? richedit::find_flag::whole_word : 0);
    richedit::set_rich_selection(control, 0, 0);
    // Every hit lies in the text as it was (each search starts after the last insertion), so
    // there are at most this many: Change All ends whatever the editor answers.
    const int most = richedit::rich_length(control) / std::max(1, rich_text_length(text)) + 1;
    // This first search runs before the lock test, so a text without a hit returns 0 with no
    // refusal box, and before the edit group, so no empty group is opened.
    if (richedit::rich_find(control, text, flags, 0, -1) < 0) return 0;
    if (refuse_rich_change(control)) return -1;
    // One undo step and one layout for all the hits: each replacement laid out alone makes
    // the whole run grow with the square of the text.
    richedit::begin_rich_edits(control);
    int start = 0;
    int count = 0;
    while (count < most) {
        const int pos = richedit::rich_find(control, text, flags, start, -1);
        // Covers both a miss, where the position is negative, and a position before start, which
        // would lead back into text already handled.
        if (pos < start) break;
        if (!replace_found_text(control, pos, text, replacement)) break;
        ++count;
        // Continuing after the insertion keeps a replacement that contains the search text from
        // being searched again. Replacing "ab" by "abab" in "xabab" hits 1, continues at 5, hits
        // 5, continues at 9 and ends with a count of 2, below the limit of 5 / 2 + 1 = 3. The max
        // keeps start from falling behind the hit.
        start = std::max(pos, richedit::rich_selection(control).end);
    }
    richedit::end_rich_edits(control);
    if (count > 0) {
        note_rich_change(win);
        set_focus_quietly(control);
    }
    return count;
}

// Each button stores the dialog's settings first and then acts on the editor at once. Find Next
// and Replace return 0 and leave the dialog open for the next click.
gui::result dlg_replace_text_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            if (replace_shown) fill_replace_dialog(dlg, richedit::rich_selection(replace_shown->control));
            dialog_open_hook(dlg, replace_text_dialog_id, 0);
            return 0;
        case gui::event_kind::destroy: dialog_close_hook(dlg); return 0;
        default: break;
    }
    if (dialog_mouse_hook(dlg, e)) return 0;
    if (clicked(e, rc::help)) {
        show_help(help_topic::replace);
        return 0;
    }
    if (!replace_shown || e.kind != gui::event_kind::control || e.notify != gui::notify_code::clicked)
        return std::nullopt;
    const replace_run run = *replace_shown;
    // Read at each click, since an earlier Find Next or Replace in the same dialog may have moved
    // the selection.
    const richedit::rich_span selection = richedit::rich_selection(run.control);
    // Replace with nothing selected is Find Next.
    if (e.control_id == rc::replace && selection.start < selection.end) {
        store_replace_settings(dlg);
        replace_selection(run, gui::get_control_text(dlg, rc::replacement));
        return 0;
    }
    if (e.control_id == rc::replace || e.control_id == rc::find_next) {
        store_replace_settings(dlg);
        find_next_in_rich_window(run.win);
        return 0;
    }
    if (e.control_id == rc::change_all) {
        store_replace_settings(dlg);
        // The search text is passed by reference to find_text0_ itself, so the settings must be
        // stored before this call and must not be changed while it runs.
        change_all_in_rich_window(run.win, find_text0_.text, gui::get_control_text(dlg, rc::replacement),
                                  find_text0_.case_sensitive, find_text0_.whole_word);
        // The dialog ends whatever the count was, including when nothing matched or the change was
        // refused.
        gui::end_dialog(dlg, rc::change_all);
        return 0;
    }
    return std::nullopt;
}

bool open_replace_text_dialog(window_id win) {
    replace_run run{win, rich_control(win)};
    replace_run* outer = replace_shown;
    replace_shown = &run;
    // The buttons do their work while the dialog is open; its end hands over nothing.
    const int code = gui::run_modal_dialog(replace_dialog, win, dlg_replace_text_eh);
    replace_shown = outer;
    // True means that Change All ended the dialog; it does not tell whether anything was replaced.
    // Closing after single replacements gives false, although those changes stay in the text.
    return code == rc::change_all;
}

}  // namespace mdr
