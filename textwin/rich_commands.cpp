// Placeholder until the rich-text commands are built.
#include "textwin/rich_commands.h"

namespace mdr {

int rich_menu_command(window_id, int) { return 1; }
bool do_rich_command(window_id, int) { return false; }
bool insert_text_in_rich_window(const std::string&) { return false; }
void apply_font_to_selection(window_id, const gui::font_spec&) {}
bool is_rich_text_changing_command(int) { return false; }
void show_rich_popup_menu(window_id, int, int) {}
void register_rich_commands() {}

}  // namespace mdr
