#include "textwin/hypertext_services.h"

namespace mdr {

ordered_table<replaced_text_row> has_replaced_some_text_;

// Placeholders until the services are built.
void show_caret_position(window_id) {}
void note_text_change(window_id) {}
bool has_selection(window_id) { return false; }
bool clipboard_has_text() { return false; }
void refresh_text_edit_menu(window_id) {}
void insert_lines_at(window_id, int, const std::vector<std::string>&) {}
void recompute_if_number(const std::string&) {}
bool close_hypertext_window(window_id) { return false; }
void hypertext_window_destroyed(window_id) {}
bool hypertext_native_message(window_id, const gui::event&) { return false; }
bool write_window_text(window_id, const std::string&) { return false; }
void activate_id(window_id, const std::string&) {}
void send_text_to_desktop(window_id) {}
void send_text_to_server(window_id) {}
void search_text_on_web(window_id) {}
void print_window_text(window_id) {}

}  // namespace mdr
