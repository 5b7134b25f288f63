// Placeholder until the rich-text window is built.
#include "textwin/rich_window.h"

namespace mdr {

window_id open_rich_text_window(std::uint16_t, const std::string&, int, int) { return no_window; }
gui::result win_rich_eh(window_id, const gui::event&) { return std::nullopt; }
gui::result rich_subclass_eh(window_id, const gui::event&) { return std::nullopt; }
int pass_menu_to_rich_window(window_id, int) { return 1; }
void show_rich_caret_position(window_id) {}
void update_rich_menu_states(window_id) {}
bool save_rich_file(window_id, const std::string&) { return false; }
std::uint16_t rich_window_ref(window_id) { return 0; }
bool is_rich_file_window(window_id) { return false; }
window_id rich_control(window_id win) { return win; }
void register_rich_windows() {}

}  // namespace mdr
