// The dialogs of the rich-text windows: Richtext Paragraph Format, Find Text and Replace Text,
// the search they share with Find Next, and the last search's settings.
#pragma once

#include <optional>
#include <string>

#include "platform/gui/events.h"
#include "platform/gui/window_id.h"
#include "platform/richedit/rich_editor.h"

namespace mdr {

// The last search's settings, for the program's run (never saved).
struct find_settings {
    std::string text;
    int direction = 1;  // 1 Forward, 2 Backward
    int case_sensitive = 0;
    int whole_word = 0;
};
extern find_settings find_text0_;

// Where a search looks (the Origin buttons of Find Text).
namespace search_origin {
constexpr int entire_scope = 10174;
constexpr int from_cursor = 10175;
constexpr int selected_text = 10176;
}  // namespace search_origin

constexpr int paragraph_format_dialog_id = 10135;
constexpr int find_text_dialog_id = 10170;
constexpr int replace_text_dialog_id = 10029;

// The controls of Richtext Paragraph Format.
namespace paragraph_control {
constexpr int align_group = 10144;
constexpr int align_left = 10145;
constexpr int align_center = 10146;
constexpr int align_right = 10147;
constexpr int indent_group = 10143;
constexpr int left_caption = 10136;
constexpr int left = 10140;
constexpr int right_caption = 10137;
constexpr int right = 10141;
constexpr int first_caption = 10138;
constexpr int first = 10142;
constexpr int bulleted = 10139;
}  // namespace paragraph_control

// The controls of Find Text (its Origin buttons are search_origin).
namespace find_control {
constexpr int text_caption = 10171;
constexpr int text = 10172;
constexpr int origin_group = 10173;
constexpr int direction_group = 10177;
constexpr int forward = 10178;
constexpr int backward = 10179;
constexpr int option_group = 10180;
constexpr int case_sensitive = 10181;
constexpr int whole_word = 10182;
constexpr int help = 3;
}  // namespace find_control

// The controls of Replace Text.
namespace replace_control {
constexpr int text_caption = 10030;
constexpr int text = 10031;
constexpr int replacement_caption = 10032;
constexpr int replacement = 10033;
constexpr int origin_group = 10034;
constexpr int entire_scope = 10035;
constexpr int from_cursor = 10036;
constexpr int selected_text = 10037;
constexpr int direction_group = 10038;
constexpr int forward = 10039;
constexpr int backward = 10040;
constexpr int option_group = 10041;
constexpr int case_sensitive = 10042;
constexpr int whole_word = 10043;
constexpr int find_next = 10044;
constexpr int change_all = 10045;
constexpr int replace = 10046;
constexpr int help = 3;
}  // namespace replace_control

// The values of Richtext Paragraph Format at OK: indents in inches (none for an empty
// field), the bullet check and the checked Align button.
struct paragraph_values {
    int bulleted = 0;
    std::optional<double> left, right, first;
    int align_id = paragraph_control::align_left;
};

// The format OK applies: none when an indent field is empty. Twips are rounded half away
// from zero.
std::optional<richedit::para_format> paragraph_format_from(const paragraph_values& v);
// Applies the values to the selected paragraphs of control; false when nothing was applied
// (an empty field, or refused with "File is Locked" in a locked document or read-only window).
bool apply_paragraph_format(window_id control, const paragraph_values& v);
// How the dialog ended: OK (1) applies the values, any other button nothing.
void paragraph_dialog_result(window_id control, int button, const paragraph_values& v);

// The values of Find Text when its Find button was pressed.
struct find_values {
    std::string text;
    int direction = 1;
    int case_sensitive = 0;
    int whole_word = 0;
    int origin = search_origin::from_cursor;
};
// Stores the values in find_text0_ and searches control, with the selection (start, end)
// it had when the dialog opened.
void find_dialog_result(const find_values& v, window_id control, int start, int end);

// find_text0_ from the controls of Replace Text dlg (its Origin buttons are not read).
void store_replace_settings(window_id dlg);
// One step of Change All: the text found at pos replaced by replacement, the caret after it.
// False when the editor refused the change.
bool replace_found_text(window_id control, int pos, const std::string& text, const std::string& replacement);

// The modal dialogs over rich-text window win, filled from the window's selection and
// find_text0_; each applies its result. False when the dialog did not open or was cancelled
// (Replace Text: true only when Change All ended it).
bool open_paragraph_format_dialog(window_id win);
bool open_find_text_dialog(window_id win);
bool open_replace_text_dialog(window_id win);

// Find Next: the next occurrence of find_text0_ from the caret, in its direction; reports
// "Search string not found: %s". True when found.
bool find_next_in_rich_window(window_id win);

// One search with find_text0_ over the editor; true when found (selected), else reported.
bool search_rich_text(window_id control, int start, int end, int origin);
// Selects the found text (pos >= 0) or reports that text was not found.
void show_search_result(window_id control, int pos, const std::string& text);

// Change All over the editor of win: every occurrence from the start replaced, forward,
// never searching inserted text; ends at the text's end. The number replaced; -1 when refused
// before any change (read-only window, locked document, empty search text).
int change_all_in_rich_window(window_id win, const std::string& text, const std::string& replacement,
                              int case_sensitive, int whole_word);

gui::result dlg_indent_eh(window_id dlg, const gui::event& e);
gui::result dlg_find_text_eh(window_id dlg, const gui::event& e);
gui::result dlg_replace_text_eh(window_id dlg, const gui::event& e);

}  // namespace mdr
