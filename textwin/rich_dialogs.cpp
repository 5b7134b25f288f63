// Placeholder until the rich-text dialogs are built.
#include "textwin/rich_dialogs.h"

namespace mdr {

find_settings find_text0_;

bool open_paragraph_format_dialog(window_id) { return false; }
bool open_find_text_dialog(window_id) { return false; }
bool open_replace_text_dialog(window_id) { return false; }
bool find_next_in_rich_window(window_id) { return false; }
bool search_rich_text(window_id, int, int, int) { return false; }
void show_search_result(window_id, int, const std::string&) {}
int change_all_in_rich_window(window_id, const std::string&, const std::string&, int, int) { return -1; }
gui::result dlg_indent_eh(window_id, const gui::event&) { return std::nullopt; }
gui::result dlg_find_text_eh(window_id, const gui::event&) { return std::nullopt; }
gui::result dlg_replace_text_eh(window_id, const gui::event&) { return std::nullopt; }

}  // namespace mdr
