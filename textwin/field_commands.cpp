#include "textwin/field_commands.h"

namespace mdr {

// Placeholders until the field commands are built.
int create_hyperlink(window_id) { return 1; }
int create_and_edit_hyperlink(window_id) { return 0; }
int edit_hyperlink_command(window_id) { return 0; }
int delete_hyperlink(window_id) { return 0; }
int delete_all_hyperlinks(window_id) { return 0; }
int make_cloze_command(window_id) { return 0; }
bool edit_hyperlink(window_id) { return false; }
int field_marker_at(window_id, int) { return 0; }
std::string hidden_part_at_caret(window_id) { return {}; }
std::pair<std::string, int> visible_part_at_caret(window_id) { return {}; }
void follow_field_at_caret(window_id) {}
void follow_field(int, const std::string&, window_id) {}
void move_caret_into_field(gui::screen_point, window_id) {}
void mark_typed_word(window_id) {}
void remove_all_window_fields(window_id) {}

}  // namespace mdr
