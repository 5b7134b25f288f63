// Placeholder until the editor is built: every call answers nothing.
#include "platform/richedit/rich_editor.h"

namespace mdr::richedit {

window_id create_rich_editor(const rich_details&) { return no_window; }
bool is_rich_editor(window_id) { return false; }
std::vector<std::string> stream_in_rtf(window_id, std::string_view) { return {}; }
std::string stream_out_rtf(window_id) { return {}; }
std::string selection_rtf(window_id) { return {}; }
std::string rich_plain_text(window_id) { return {}; }
int rich_length(window_id) { return 0; }
rich_span rich_selection(window_id) { return {}; }
void set_rich_selection(window_id, int, int) {}
std::string rich_selected_text(window_id) { return {}; }
int rich_line_from_char(window_id, int) { return 0; }
int rich_char_from_point(window_id, gui::screen_point) { return 0; }
bool replace_rich_selection(window_id, std::string_view) { return false; }
bool rich_cut(window_id) { return false; }
void rich_copy(window_id) {}
bool rich_paste(window_id) { return false; }
bool rich_can_paste(window_id) { return false; }
bool rich_clear(window_id) { return false; }
void rich_select_all(window_id) {}
bool put_rich_clipboard(const std::string&, const std::string&) { return false; }
bool rich_can_undo(window_id) { return false; }
bool rich_can_redo(window_id) { return false; }
bool rich_undo(window_id) { return false; }
bool rich_redo(window_id) { return false; }
bool rich_modified(window_id) { return false; }
void set_rich_modified(window_id, bool) {}
bool rich_read_only(window_id) { return false; }
void set_rich_read_only(window_id, bool) {}
void set_rich_background(window_id, gui::colour) {}
char_format selection_char_format(window_id) { return {}; }
bool set_selection_char_format(window_id, const char_format&) { return false; }
para_format selection_para_format(window_id) { return {}; }
bool set_selection_para_format(window_id, const para_format&) { return false; }
int rich_find(window_id, std::string_view, int, int, int) { return -1; }

}  // namespace mdr::richedit
