// Hyperfields in a hypertext window: the commands that make, edit and delete them, following
// a field, cloze questions and the spell marks of typing. Fields are found through the
// editor's field index (one line's pieces), never by scanning the whole text.
#include "shell/state/change_marks.h"
#include "textwin/field_commands.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

#include "controls/tooltips.h"
#include "editing/linked_texts.h"
#include "entities/object_services.h"
#include "files/dictionaries.h"
#include "levels/outline_text.h"
#include "levels/sequencing.h"
#include "platform/gui/message_box.h"
#include "platform/gui/text_editor.h"
#include "render/object_action_hooks.h"
#include "shell/commands/popup_menus.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "shell/ui/list_select.h"
#include "shell/util/strings.h"
#include "textwin/edit_hyperlink_dialog.h"
#include "textwin/hyperfields.h"
#include "textwin/hypertext_services.h"
#include "textwin/window_manager.h"

namespace mdr {

namespace {

// What a click on a cloze field does ("Text" #5).
constexpr int cloze_shows_answer = 0;
constexpr int cloze_lists_answers = 1;
// The pause before the new field is edited, so that the window shows it first.
constexpr std::chrono::milliseconds edit_pause{50};
// A spell mark adds chr(11), chr(14), "57" and chr(15) to the text.
constexpr int spell_mark_bytes = 5;

const std::string no_action_hidden = "12";
const std::string spell_mark_hidden = "57";
const std::string cloze_digits = "58";

// Field actions that stay inside the program; any other code (DDE, files, URLs, sounds,
// help files, and codes no list offers) reaches outside it and is asked about first.
constexpr int internal_field_codes[] = {6, 7, 11, 12, 15, 19, 25, 46, 57, 58};

bool nothing_selected(window_id win) {
    const gui::text_span s = gui::editor_selection(win);
    return s.start == s.end;
}

int refuse_without_selection(const std::string& text, const std::string& title) {
    seams::user_output.error_box(text, title);
    return 0;
}

std::uint16_t object_of(window_id win) {
    const auto h = wind_inst_.find_first_if([win](const text_window_row& r) { return r.win == win; });
    return h == wind_inst_.npos ? std::uint16_t{0} : wind_inst_[h].ref;
}

std::string two_digits(int code) {
    return std::string{static_cast<char>('0' + code / 10 % 10), static_cast<char>('0' + code % 10)};
}

// Lets the window show what changed before the next step. Only paints run: a command or a
// posted event run here would find the field half made.
void pause_painting(std::chrono::milliseconds pause) {
    const auto until = std::chrono::steady_clock::now() + pause;
    do gui::process_paint_events();
    while (std::chrono::steady_clock::now() < until);
}

std::string action_title(int code) {
    if (const std::optional<field_action_row> row = find_field_action(code)) return std::string(row->name);
    const std::string name = field_listing_action_name(code);
    return name.empty() ? "Action " + std::to_string(code) : name;
}

// A field can come from any text, so an action that leaves the program runs only after
// the user has seen what it will do.
bool allowed_to_run(int code, const std::string& extension, window_id win) {
    if (std::find(std::begin(internal_field_codes), std::end(internal_field_codes), code) !=
        std::end(internal_field_codes))
        return true;
    const std::string text = "Run \"" + action_title(code) + "\" with \"" + extension + "\"?";
    return gui::message_box(text, "Hypertext", gui::box_icon::question, gui::box_buttons::yes_no, win) ==
           gui::box_answer::yes;
}

void open_document_after_close(const std::string& name, window_id win) {
    close_tooltip();
    gui::event close;
    close.kind = gui::event_kind::closerequest;
    gui::post_event(win, close);
    create_obj_later_.push_back({name});
    // After the close posted above: the window that hands the document over is gone first.
    gui::post_call([] {
        if (only_window(view_inst_)) open_handed_over_document();
    });
}

void choose_cloze_answer(const std::string& correct, window_id win) {
    compute_sequence(document_sequence_method);
    std::string joined;
    for (const std::string& line : get_sequence_text(5)) {
        if (!joined.empty()) joined += '\n';
        joined += line;
    }
    std::vector<std::string> answers;
    list_hypertext_fields([&answers](const std::string& answer) { answers.push_back(answer); },
                          field_listing::cloze_answers, joined);
    if (const std::optional<list_choice> chosen = select_from_list(0, answers, "Select Answer", win))
        check_cloze_answer(chosen->text, correct);
}

// Characters, not bytes, of UTF-8 text.
std::size_t character_count(std::string_view word) {
    return static_cast<std::size_t>(std::count_if(word.begin(), word.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

bool spelt_right(const std::string& word) {
    if (character_count(word) < 3) return true;
    if (std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) return true;
    return is_dictionary_word(ascii_lower(word));
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Locating fields

// The field's own index answers as the rule "the first chr(14) after position, with no
// chr(11) between" does on well-formed text: a caret from the field's chr(11) up to its last
// visible character is inside, the gap behind it is not. Costs one line's pieces.
int field_marker_at(window_id win, int position) {
    const std::optional<gui::editor_field> f = gui::editor_field_at(win, position);
    if (!f || position < f->start || position >= f->end) return 0;
    return f->end - 1;
}

std::string hidden_part_at_caret(window_id win) {
    const int caret = gui::editor_caret(win);
    if (field_marker_at(win, caret) == 0) return {};
    return gui::editor_field_at(win, caret)->hidden;
}

std::pair<std::string, int> visible_part_at_caret(window_id win) {
    const int caret = gui::editor_caret(win);
    if (field_marker_at(win, caret) == 0) return {};
    const gui::editor_field f = *gui::editor_field_at(win, caret);
    return {f.visible, f.start};
}

void move_caret_into_field(gui::screen_point p, window_id win) {
    if (!nothing_selected(win)) return;
    const int position = gui::editor_position_at(win, p);
    if (field_marker_at(win, position) > 0) gui::set_editor_caret(win, position);
}

// Deletes from the last field to the first, so the positions found first stay true; a
// chr(11) that opens no field is passed over, so the walk always ends. A refused deletion
// (a read-only window) stops it after the editor's one error.
void remove_all_window_fields(window_id win) {
    const std::string text = gui::editor_text(win);
    std::vector<int> starts;
    for (std::size_t at = text.find(field_char::open); at != std::string::npos; at = text.find(field_char::open, at + 1)) {
        const int position = static_cast<int>(at) + 1;
        const std::optional<gui::editor_field> f = gui::editor_field_at(win, position + 1);
        if (f && f->start == position) starts.push_back(position);
    }
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
        gui::set_editor_caret(win, *it + 1);
        if (!gui::delete_editor_field(win)) return;
    }
}

// ---------------------------------------------------------------- [SECTION] Commands

int create_hyperlink(window_id win) {
    if (nothing_selected(win)) return refuse_without_selection("First select some text", "Creating Hypertext");
    gui::make_editor_field(win, no_action_hidden);
    note_text_change(win);
    return 1;
}

int create_and_edit_hyperlink(window_id win) {
    if (nothing_selected(win)) return refuse_without_selection("First select some text", "Creating Hypertext");
    const gui::text_span former = gui::editor_selection(win);
    const bool made = gui::make_editor_field(win, no_action_hidden);
    note_text_change(win);
    // Without a new field the caret could stand in an older one, which Cancel would delete.
    if (!made) return 0;
    pause_painting(edit_pause);
    if (!gui::is_window(win)) return 0;
    gui::set_editor_selection(win, former.start, former.end);
    if (!edit_hyperlink(win) && gui::is_window(win)) gui::delete_editor_field(win);
    return 0;
}

int edit_hyperlink_command(window_id win) {
    if (field_marker_at(win, gui::editor_caret(win)) == 0) {
        seams::user_output.error_box("Must click at hypertext", "Hidden Text");
        return 0;
    }
    if (edit_hyperlink(win)) note_text_change(win);
    return 0;
}

int delete_hyperlink(window_id win) {
    if (nothing_selected(win))
        return refuse_without_selection("Must select the hypertext to be deleted", "Deleting Hypertext");
    if (gui::editor_caret(win) == gui::editor_selection(win).end) gui::editor_caret_left(win);
    gui::delete_editor_field(win);
    note_text_change(win);
    return 0;
}

int delete_all_hyperlinks(window_id win) {
    remove_all_window_fields(win);
    note_text_change(win);
    return 0;
}

int make_cloze_command(window_id win) {
    if (nothing_selected(win)) return refuse_without_selection("First select some text", "Creating Hypertext");
    make_cloze(win);
    return 0;
}

bool edit_hyperlink(window_id win) {
    const int caret = gui::editor_caret(win);
    const int end = field_marker_at(win, caret);
    // A caret outside a field has nothing to edit; its empty hidden part would read as a
    // field of code 12 and the rewrite would cut text that belongs to no field.
    if (end == 0) return false;
    const field_code_parts parts = parse_field_code(hidden_part_at_caret(win));
    const std::optional<field_action_row> row = find_field_action(parts.code);
    if (!row) return false;
    const auto [visible, start] = visible_part_at_caret(win);
    const std::optional<hyperlink_values> chosen =
        run_edit_hyperlink_dialog(win, {visible, row->position, parts.extension});
    if (!chosen || !gui::is_window(win)) return false;
    gui::set_editor_caret(win, caret);
    if (!gui::delete_editor_field(win)) return false;
    gui::set_editor_selection(win, start, end);
    if (!gui::editor_delete(win)) return false;
    if (!gui::editor_insert(win, start, chosen->visible)) return false;
    gui::set_editor_selection(win, start, start + static_cast<int>(chosen->visible.size()));
    const int position = std::clamp(chosen->list_position, 0, static_cast<int>(field_action_count) - 1);
    gui::make_editor_field(win, two_digits(action_[position].code) + chosen->extension);
    return true;
}

// ---------------------------------------------------------------- [SECTION] Following

void follow_field_at_caret(window_id win) {
    const int caret = gui::editor_caret(win);
    if (field_marker_at(win, caret) == 0) return;
    const field_code_parts parts = parse_field_code(hidden_part_at_caret(win));
    follow_field(parts.code, parts.extension, win);
}

void follow_field(int code, const std::string& extension, window_id win) {
    const std::uint16_t ref = object_of(win);
    if (code != action_code::no_action && extension.find(';') != std::string::npos) {
        // The list popup takes its captions last first.
        const std::vector<std::string> items = field_choice_items(code, extension);
        show_list_popup_menu(ref, code, {}, {}, {items.rbegin(), items.rend()}, action_choice_first_id);
        return;
    }
    switch (code) {
        case field_code::spell_mark:
            if (gui::message_box("Remove Spell Error indicator?", "Spell Error", gui::box_icon::question,
                                 gui::box_buttons::yes_no, win) == gui::box_answer::yes)
                gui::delete_editor_field(win);
            return;
        case action_code::activate_id_named: activate_id(win, extension); return;
        case action_code::no_action: return;
        case action_code::open_mindara_file: open_document_after_close(extension, win); return;
        case field_code::cloze:
            if (text_setting(5) == cloze_shows_answer) {
                seams::user_output.information_box(extension, "Answer");
                return;
            }
            if (text_setting(5) == cloze_lists_answers) {
                choose_cloze_answer(extension, win);
                return;
            }
            break;
        default: break;
    }
    if (allowed_to_run(code, extension, win)) hooks::object_actions.run_object_action(code, ref, extension);
}

// ---------------------------------------------------------------- [SECTION] Cloze

std::string cloze_filler() {
    //                                    "Text" #4: 0 .. 4
    static constexpr std::string_view fillers[] = {"         ", "Unknown", "[       ]", "(       )", "<       >"};
    const int choice = text_setting(4);
    return std::string(fillers[choice >= 0 && choice < 5 ? choice : 0]);
}

void make_cloze(window_id win) {
    const gui::text_span s = gui::editor_selection(win);
    if (s.start == s.end) return;
    const std::string answer = gui::editor_text_range(win, s.start, s.end);
    // An answer no field can hold stays as it stands.
    if (!fits_in_field(answer)) return;
    const std::string field =
        std::string(1, field_char::open) + cloze_filler() + field_char::separator + cloze_digits + answer + field_char::close;
    if (!gui::editor_replace(win, s.start, s.end, field)) return;
    gui::set_editor_caret(win, s.end);
    mark_document_changed();
}

void check_cloze_answer(const std::string& chosen, const std::string& correct) {
    if (chosen == correct)
        seams::user_output.information_box("Answer is correct!", correct);
    else
        seams::user_output.error_box("Answer is wrong!", chosen);
}

// ---------------------------------------------------------------- [SECTION] Spell marks

int mark_spelling_error(window_id win, const std::string& word) {
    if (spelt_right(word)) return 0;
    return gui::make_editor_field(win, spell_mark_hidden) ? 1 : 0;
}

void mark_typed_word(window_id win) {
    if (text_setting(3) != 1) return;
    gui::process_pending_events();
    if (!gui::is_window(win)) return;
    const int caret = gui::editor_caret(win);
    gui::editor_caret_left(win);
    gui::editor_caret_left(win);
    const std::string word =
        gui::select_editor_word(win)
            ? gui::editor_text_range(win, gui::editor_selection(win).start, gui::editor_selection(win).end)
            : std::string(" ");
    gui::set_editor_caret(win, caret + spell_mark_bytes * mark_spelling_error(win, word));
}

}  // namespace mdr
