#include "textwin/hypertext_window.h"

namespace mdr {

// Placeholder until the window is built.
bool open_hypertext_window(std::uint16_t, const std::string&, int, bool) { return false; }
gui::result tw_eh(window_id, const gui::event&) { return std::nullopt; }
int pass_menu_to_hypertext_window(window_id, int) { return 1; }
void insert_text_in_text_window(const std::string&) {}
void register_hypertext_windows() {}

}  // namespace mdr
