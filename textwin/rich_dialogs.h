// The dialogs of the rich-text windows: Richtext Paragraph Format, Find Text and Replace Text,
// the search they share with Find Next, and the last search's settings.
#pragma once

#include <string>

#include "platform/gui/events.h"
#include "platform/gui/window_id.h"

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

// The modal dialogs over rich-text window win, filled from the window's selection and
// find_text0_; each applies its result. False when the dialog did not open or was cancelled.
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
