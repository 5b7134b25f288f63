// The Spell Check: the scan of a text for the next finding, and the dialog that walks the
// text windows with it.
//
// [SECTION] Scanning   [SECTION] Steps   [SECTION] Dialog
#include "shell/state/change_marks.h"
#include "tools/spell_check.h"

#include <algorithm>
#include <optional>

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "files/dictionaries.h"
#include "files/workflow.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/text_case.h"
#include "platform/gui/text_editor.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/ui/window_services.h"
#include "shell/util/strings.h"
#include "textwin/hypertext_window.h"
#include "textwin/window_menu.h"

namespace mdr {

namespace {

// ---------------------------------------------------------------- [SECTION] Scanning

constexpr std::string_view separators = ",.!@#$%^&*()_+|{}:<>?-=[];'/\t";

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// Letters: ASCII letters and every byte of a non-ASCII character, so that accented words
// stay whole.
bool is_letter(char c) {
    // The cast matters because plain char may be signed: a byte such as 0xC3 would then compare as
    // negative and never count as a letter.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}
bool is_word_byte(char c) { return is_letter(c) || is_digit(c) || c == '_'; }
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == 0x1A; }

// The digits of an exponent or fraction after at when they follow; at otherwise.
std::size_t digits_after(std::string_view text, std::size_t at) {
    while (at < text.size() && is_digit(text[at])) ++at;
    // With no digit at the given position this returns it unchanged, so callers need no test of
    // their own.
    return at;
}

}  // namespace

// Returns a half-open range of 0-based byte positions holding a number, a word or one other byte.
// A range is empty only at the end of the text; otherwise it covers at least one byte, so a caller
// that continues from its end is sure to advance. "3.5e-2x" gives the number 0 to 6, then the word
// "x" from 6 to 7.
spell_token next_spell_token(std::string_view text, std::size_t at) {
    while (at < text.size() && is_blank(text[at])) ++at;
    if (at >= text.size()) return {text.size(), text.size()};
    const std::size_t start = at;
    const char c = text[at];
    if (is_digit(c)) {
        at = digits_after(text, at);
        // A point belongs to the number only with a digit right after it, so the "3." that closes
        // a sentence gives "3" and then "." on its own.
        if (at + 1 < text.size() && text[at] == '.' && is_digit(text[at + 1])) at = digits_after(text, at + 1);
        if (at + 1 < text.size() && (text[at] == 'e' || text[at] == 'E')) {
            // The exponent is probed with a separate index, so that nothing is consumed unless a
            // digit follows: "2em" gives "2" and then the word "em", while "2e-5" is one number.
            std::size_t e = at + 1;
            if (e < text.size() && (text[e] == '-' || text[e] == '+')) ++e;
            if (e < text.size() && is_digit(text[e])) at = digits_after(text, e);
        }
        return {start, at};
    }
    // Digits may continue a word but not begin one, so "ab12" is one token. An apostrophe is no
    // word byte: "don't" gives "don", "'" and "t".
    if (is_letter(c) || c == '_') {
        while (at < text.size() && is_word_byte(text[at])) ++at;
        return {start, at};
    }
    // Taking a single byte cannot cut a UTF-8 character, because bytes of 0x80 and above were
    // already taken as letters.
    return {start, start + 1};
}

namespace {

// The status of a word found (1 repeated, 3 unknown), none when it is fine; the word also
// becomes the previous word of the repeated-word test.
std::optional<int> classify_spell_token(const std::string& word) {
    // An empty word comes only from the token at the end of the text, and this status is what ends
    // the loop in scan_for_spell_error.
    if (word.empty()) return spell_status::end_of_text;
    spell_run_state& run = spell_run();
    // The test runs only while prev_word holds a value; nothing here gives it a first one. It is
    // updated before returning, so the third word of "the the the" is reported as well. The
    // comparison keeps case: "The the" does not count as repeated.
    if (run.prev_word) {
        const bool repeated = *run.prev_word == word;
        run.prev_word = word;
        if (repeated) return spell_status::repeated;
    }
    // Reached only when the word is not a repetition, so a word that is both repeated and unknown
    // is reported as repeated first.
    if (!is_dictionary_word(ascii_lower(word))) return spell_status::unknown;
    return std::nullopt;
}

}  // namespace

// Both start and the position returned are 1-based, while the tokens are 0-based. The scan passes
// over tokens until one gets a status, and the end of the text always gives one, so the loop needs
// no other exit.
spell_scan_result scan_for_spell_error(int start, std::string_view text) {
    const long long length = static_cast<long long>(text.size());
    // With three bytes or fewer beyond start the text counts as finished: at length 10, a start of
    // 7 ends at once and a start of 6 is still scanned. The signed type keeps the difference
    // meaningful when start lies past the end.
    if (length - start <= 3) return {"", spell_status::end_of_text, start};
    // A start of 0 or less is read as 1, so the subtraction cannot wrap around in the unsigned
    // type.
    std::size_t at = static_cast<std::size_t>(std::max(start, 1) - 1);
    for (;;) {
        const spell_token t = next_spell_token(text, at);
        at = t.end;
        const std::string word(text.substr(t.start, t.end - t.start));
        // The empty word at the end must get past these filters to classify_spell_token: it equals
        // its own upper case, so the last filter would skip it again and again without end.
        if (!word.empty()) {
            if (is_digit(word[0])) continue;
            if (word.size() == 1 && separators.find(word[0]) != std::string_view::npos) continue;
            // Skips abbreviations such as "NATO" and the word "I", and also single marks missing
            // from the separators, such as a quotation mark, since they have no other case.
            // Skipped tokens never become the previous word of the repetition test.
            if (gui::to_upper_text(word) == word) continue;
        }
        if (const std::optional<int> status = classify_spell_token(word))
            return {word, *status, static_cast<int>(t.start) + 1};
    }
}

namespace {

// The 1-based start of the next word after the one at caret.
int next_word_start(std::string_view text, int caret) {
    // Carets outside the text are brought into 1 to size + 1. In "one two", caret 1 becomes index
    // 0, the two loops go on to 3 and 4, and the result is 5; when no word follows, the result is
    // size + 1.
    std::size_t at = static_cast<std::size_t>(std::clamp(caret, 1, static_cast<int>(text.size()) + 1) - 1);
    while (at < text.size() && is_word_byte(text[at])) ++at;
    while (at < text.size() && !is_word_byte(text[at])) ++at;
    return static_cast<int>(at) + 1;
}

}  // namespace

// Moves a caret inside a word back to the word's start, so that the scan does not judge the tail
// of a word. In "one two", caret 6 stands on "w" and gives 5. On a blank or a separator the next
// word is taken instead.
int spell_start_position(std::string_view text, int caret) {
    // A caret behind the last character is moved onto it, so a caret at the very end of the text
    // selects the last word. An empty text leaves p below 1 and falls through to next_word_start.
    const int p = std::min(caret, static_cast<int>(text.size()));
    if (p >= 1) {
        const char c = text[static_cast<std::size_t>(p - 1)];
        if (!is_blank(c) && separators.find(c) == std::string_view::npos) {
            std::size_t at = static_cast<std::size_t>(p - 1);
            // A character that is neither blank, separator nor part of a word, such as a quotation
            // mark, leaves the caret where it is.
            if (!is_word_byte(c)) return p;
            while (at > 0 && is_word_byte(text[at - 1])) --at;
            return static_cast<int>(at) + 1;
        }
    }
    return next_word_start(text, caret);
}

// ---------------------------------------------------------------- [SECTION] Steps

namespace {

using namespace spell_ctl;

// The Check choice, kept while the program runs.
int prev_where_ = textwindow_radio;

constexpr std::string_view dialog_title = "Spell Check";

bool is_checkable_kind(int kind) {
    return kind == text_kind::object || kind == text_kind::source || kind == text_kind::text_file ||
           kind == text_kind::dictionary || kind == text_kind::program;
}

void enable_buttons(window_id dlg, std::initializer_list<int> ids, bool on) {
    for (int id : ids) gui::enable_control(dlg, id, on);
}

// Declared ahead because the steps call one another: a step presents its finding, which may end
// the window through continue_spell_check, and that function can in turn start a step.
void spell_check_step(window_id dlg);

// After the last Object window, in Document mode: the next Object with a text to check, or
// the end of the walk.
void next_unchecked_object(window_id dlg, bool document_mode) {
    // In Textwindow mode the walk stops with the current window.
    if (!document_mode) return;
    close_all();
    const spell_run_state& run = spell_run();
    for (const object_row& o : j_) {
        // Objects already checked in this run are passed over, and so are contents of three bytes
        // or fewer, which the scan would report as finished at once.
        if (run.check_done.contains(o.ref) || o.action != 0 || o.contents.size() <= 3) continue;
        open_hypertext_window(o.ref, "", text_kind::object, false);
        // The Object is only opened here; its scan waits until the user presses the button again,
        // so each call opens at most one.
        gui::set_control_text(dlg, start_button, "Cont...");
        return;
    }
    gui::enable_control(dlg, start_button, false);
    seams::user_output.error_box("Document completed", std::string(dialog_title));
}

// The check of window ends (delta other than 0) or goes on.
void continue_spell_check(int delta, window_id dlg, window_id tw) {
    // allow passes the distance between where the caret landed and where it was sent. 0 means that
    // the text reaches that far and the check goes on; any other value is taken as the end of this
    // window.
    if (delta == 0) {
        spell_check_step(dlg);
        return;
    }
    gui::set_control_text(dlg, status_edit, "Check successful");
    enable_buttons(dlg, {allow_button, allow_learn_button, change_button, change_learn_button}, false);
    gui::enable_control(dlg, start_button, true);
    // Stays 0 when the window has no row in wind_inst_, and 0 is then what gets recorded as
    // checked.
    std::uint16_t ref = 0;
    for (const text_window_row& r : wind_inst_)
        if (r.win == tw) ref = r.ref;
    // Done before next_unchecked_object, which may close the windows.
    if (gui::is_text_editor(tw)) gui::set_editor_caret(tw, next_word_start(gui::editor_text(tw), gui::editor_caret(tw)));
    // Must come before the search for the next Object, which would otherwise pick this one again.
    spell_run().check_done.insert(ref);
    next_unchecked_object(dlg, gui::get_check(dlg, document_radio) == 1);
}

// Shows a finding and sets the buttons to match it. A status without a message stops after the two
// word boxes are filled, leaving caret and buttons alone; the end of the text goes on to close the
// check of this window.
void present_spell_error(window_id dlg, window_id tw, const spell_scan_result& found) {
    gui::set_control_text(dlg, word_edit, found.word);
    gui::set_control_text(dlg, correction_edit, found.word);
    const std::optional<std::string> message = spell_message(found.status);
    if (!message) return;
    gui::set_control_text(dlg, status_edit, *message);
    gui::set_editor_caret(tw, found.pos);
    const bool word = found.status != spell_status::end_of_text;
    enable_buttons(dlg, {allow_button, allow_learn_button}, word);
    // Comes after the Correction box is filled, because a text_changed event from that box enables
    // these two buttons. They thus become available once the user edits the proposed word.
    enable_buttons(dlg, {change_button, change_learn_button}, false);
    if (!word) continue_spell_check(1, dlg, tw);
}

// The focused text window when it can be checked.
std::optional<window_id> checkable_window() {
    if (focused_wind_.empty()) return std::nullopt;
    // Only the first row of focused_wind_ is considered.
    const focused_window_row& f = *focused_wind_.begin();
    if (!is_checkable_kind(f.kind) || !gui::is_text_editor(f.win)) return std::nullopt;
    return f.win;
}

// One round of the check: it moves the caret to a word start, scans from there, shows the result
// and keeps it in prev_error for the Allow and Change buttons. It resumes from the editor's caret,
// so callers steer it by moving that caret.
void spell_check_step(window_id dlg) {
    // Closing a text window drops the dictionaries with their status texts; a short text
    // would end without a lookup that loads them again, and so without its end of window.
    spell_dict_load(1);
    const std::optional<window_id> tw = checkable_window();
    const std::string text = tw ? gui::editor_text(*tw) : std::string();
    if (!tw || text.empty()) {
        seams::user_output.error_box("No textwindow opened or empty textwindow", std::string(dialog_title));
        // The Start handler disabled the button before calling, so it must be enabled again here
        // or the user could not retry.
        gui::enable_control(dlg, start_button, true);
        return;
    }
    gui::set_editor_caret(*tw, spell_start_position(text, gui::editor_caret(*tw)));
    // The caret is read back from the editor, so the scan starts where the caret really stands.
    const spell_scan_result found = scan_for_spell_error(gui::editor_caret(*tw), text);
    present_spell_error(dlg, *tw, found);
    set_focus_quietly(*tw);
    // At the end of the text the stored word is empty, which makes allow and change return without
    // doing anything.
    spell_run().prev_error = spell_finding{*tw, found.status, found.pos, found.word};
}

// The finding to act on, when its window is still open.
std::optional<spell_finding> current_finding() {
    // Returned as a copy, so it stays valid when a later step overwrites prev_error. The window is
    // tested because the user may have closed it since the finding was made.
    const std::optional<spell_finding>& f = spell_run().prev_error;
    if (!f || !gui::is_text_editor(f->win)) return std::nullopt;
    return f;
}

void allow(window_id dlg) {
    const std::optional<spell_finding> f = current_finding();
    if (!f || f->word.empty()) return;
    spell_run().allowed_words.insert(f->word);
    // Three positions past the word: "teh" at 5 gives 5 + 3 + 3 = 11. If that falls inside the
    // next word, spell_start_position moves back to its start.
    const int new_pos = f->pos + static_cast<int>(f->word.size()) + 3;
    gui::set_editor_caret(f->win, new_pos);
    continue_spell_check(gui::editor_caret(f->win) - new_pos, dlg, f->win);
}

void change(window_id dlg) {
    const std::string correction = gui::get_control_text(dlg, correction_edit);
    const std::optional<spell_finding> f = current_finding();
    if (correction.empty() || !f || f->word.empty()) return;
    // The end is the position just after the word: "teh" at 5 is replaced from 5 to 8. When the
    // editor refuses, the document is not marked as changed and the scan does not go on.
    if (!gui::editor_replace(f->win, f->pos, f->pos + static_cast<int>(f->word.size()), correction)) return;
    mark_document_changed();
    // The step reads the editor's text afresh, so a correction of another length does not upset
    // later positions.
    spell_check_step(dlg);
}

// ---------------------------------------------------------------- [SECTION] Dialog

using gui::control_kind;
using gui::fixed_control;
namespace cs = gui::control_style;

// ">>": the narrow dialog ends this far right of the button, the wide one right of Help,
// which stands where that takes in the groups beside it.
constexpr int narrow_units = 54;
// Help stands at 186, so the wide dialog ends at 236, just beyond the groups, which end at 180 +
// 54 = 234.
constexpr int wide_units = 50;

// The narrow dialog is 124 + 54 = 178 units wide, so controls placed from 180 on lie outside it
// until it is widened. Moving the ">>" button means adjusting the dialog's width and those
// positions together.
const gui::control_template spell_controls[] = {
    fixed_control(10223, control_kind::static_text, "Status", 4, 6, 40, 10),
    fixed_control(status_edit, control_kind::edit, "", 46, 4, 128, 12, cs::read_only | cs::disabled),
    fixed_control(10224, control_kind::static_text, "Word", 4, 22, 40, 10),
    fixed_control(word_edit, control_kind::edit, "", 46, 20, 128, 12, cs::read_only),
    fixed_control(10225, control_kind::static_text, "Correction", 4, 38, 40, 10),
    fixed_control(correction_edit, control_kind::edit, "", 46, 36, 128, 12),
    fixed_control(start_button, control_kind::default_button, "&Start", 4, 54, 36, 14),
    fixed_control(allow_button, control_kind::button, "&Allow", 42, 54, 36, 14),
    fixed_control(allow_learn_button, control_kind::button, "Allo&w && Learn", 80, 54, 60, 14),
    fixed_control(gui::cancel_id, control_kind::button, "&Close", 142, 54, 32, 14),
    fixed_control(change_button, control_kind::button, "Chan&ge", 4, 72, 50, 14),
    fixed_control(change_learn_button, control_kind::button, "Change && &Learn", 56, 72, 64, 14),
    fixed_control(extend_button, control_kind::button, ">>", 124, 72, 20, 14),
    // Beyond the narrow dialog.
    fixed_control(check_group, control_kind::group_box, "Check", 180, 2, 54, 34),
    fixed_control(document_radio, control_kind::radio_button, "Document", 184, 12, 50, 10),
    fixed_control(textwindow_radio, control_kind::radio_button, "Textwindow", 184, 23, 50, 10),
    fixed_control(english_group, control_kind::group_box, "English", 180, 38, 54, 28),
    fixed_control(us_radio, control_kind::radio_button, "US", 184, 50, 24, 10),
    fixed_control(uk_radio, control_kind::radio_button, "UK", 210, 50, 24, 10),
    fixed_control(help_button, control_kind::button, "Help", 186, 72, 40, 14),
};
// Resizable, so that ">>" can widen it to show the Check and English groups and Help.
const gui::dialog_template spell_dialog{spell_check_dialog_id, dialog_title, 124 + narrow_units, 90, gui::dialog_layout::fixed, true,
                                        spell_controls};

void fill_spell_dialog(window_id dlg) {
    gui::set_control_text(dlg, word_edit, "");
    gui::set_control_text(dlg, correction_edit, "");
    gui::set_control_text(dlg, status_edit, "Press Start button");
    // prev_where_ holds the ID of the radio button itself, so it can be passed on directly.
    gui::set_check(dlg, prev_where_, 1);
    gui::set_check(dlg, get_para(para::uk_spelling) == 1 ? uk_radio : us_radio, 1);
}

gui::result on_spell_control(window_id dlg, const gui::event& e) {
    const bool clicked = e.notify == gui::notify_code::clicked;
    switch (e.control_id) {
        case start_button:
            if (!clicked) return 0;
            // Start stays disabled while findings are being worked through; the end of a window or
            // the lack of a text to check enables it again.
            gui::enable_control(dlg, start_button, false);
            // Enabled before the step, since present_spell_error then switches off those that do
            // not fit the finding; the other order would undo that.
            enable_buttons(dlg, {allow_button, allow_learn_button, change_button, change_learn_button}, true);
            spell_check_step(dlg);
            return 0;
        case allow_button:
            if (clicked) allow(dlg);
            return 0;
        case allow_learn_button: {
            if (!clicked) return 0;
            // Kept across the call of allow, which may run a further step and replace the stored
            // finding, so that learn_word still gets the word the user saw.
            const std::optional<spell_finding> f = current_finding();
            if (!f) return 0;
            allow(dlg);
            learn_word(f->word);
            return 0;
        }
        case change_button:
            if (clicked) change(dlg);
            return 0;
        case change_learn_button:
            if (!clicked) return 0;
            // An empty correction is no word to learn.
            learn_word(gui::get_control_text(dlg, correction_edit));
            // Runs after the learning, because its step scans the text again and looks words up in
            // the dictionaries.
            change(dlg);
            return 0;
        case correction_edit:
            if (e.notify == gui::notify_code::text_changed)
                enable_buttons(dlg, {change_button, change_learn_button}, true);
            return 0;
        case extend_button:
            if (clicked)
                toggle_dialog_extension(dlg, extend_button, extension_units(narrow_units), help_button,
                                        extension_units(wide_units));
            return 0;
        case us_radio:
        case uk_radio:
            if (!clicked) return 0;
            // Gives 0 for US and 1 for UK, which relies on uk_radio being us_radio + 1;
            // fill_spell_dialog reads 1 back as UK.
            set_para(para::uk_spelling, e.control_id - us_radio);
            // The dictionaries are dropped and loaded again after the setting has changed, so that
            // the new choice takes effect in the open dialog.
            spell_dict_load(0);
            spell_dict_load(1);
            return std::nullopt;
        case help_button:
            if (clicked) show_help(help_topic::spell_check);
            return 0;
        case gui::cancel_id:
            // Read while the radio buttons still exist; the next opening restores the choice from
            // this variable.
            prev_where_ = gui::get_check(dlg, document_radio) == 1 ? document_radio : textwindow_radio;
            return std::nullopt;
        default: return std::nullopt;
    }
}

gui::result dlg_spell_check_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(dlg, spell_check_dialog_id, 1);
            gui::set_window_title(dlg, "Spell Check (" + regi_get_str("CustDictionary") + ")");
            fill_spell_dialog(dlg);
            // The extension is restored after the hook and the filling of the controls, as the
            // last step of opening.
            restore_dialog_extension(dlg, spell_check_dialog_id, extend_button);
            return 0;
        case gui::event_kind::control:
            dialog_mouse_hook(dlg, e);
            return on_spell_control(dlg, e);
        case gui::event_kind::destroy:
            dialog_close_hook(dlg);
            // The dictionaries loaded by open_spell_check and by each step are released with the
            // dialog.
            spell_dict_load(0);
            return std::nullopt;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

// Only one Spell Check is open at a time: a second call returns without touching the running
// check. A new dialog starts with an empty check_done, so Objects checked in an earlier run are
// visited again.
void open_spell_check(window_id window) {
    for (const dialog_row& d : modelessdlg_inst_)
        if (d.dialog_id == spell_check_dialog_id) return;
    spell_run().check_done.clear();
    spell_dict_load(1);
    gui::create_modeless_dialog(spell_dialog, window, dlg_spell_check_eh);
}

// The Check choice outlives the dialog, so closing alone does not bring back Textwindow.
void reset_spell_check() { prev_where_ = textwindow_radio; }

namespace {

bool spell_check_command(int, int) {
    open_spell_check(only_window(main_inst_).value_or(no_window));
    return true;
}

// Tag                   Rules                 Focus             Locked
constexpr command_row spell_check_commands_[] = {
    {menu_tag::spell_check, {spell_check_command}, focus_rule::text, true},
};

}  // namespace

// The span refers to a constant array that lasts as long as the program, so callers may keep it.
std::span<const command_row> spell_check_command_rows() { return spell_check_commands_; }

}  // namespace mdr
