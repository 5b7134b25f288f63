// Placeholder until the rich-text transfer is built.
#include "textwin/rich_transfer.h"

namespace mdr {

std::string plain_text_to_rtf(const std::string& text) { return text; }
std::string rtf_template(const std::string& rtf_body) { return rtf_body; }
std::string text_to_rtf(const std::string& text) { return text; }
bool is_empty_rich_text(const std::string&) { return false; }
void stream_object_into(window_id, std::uint16_t) {}
bool stream_file_into(window_id, const std::string&) { return false; }
std::optional<std::string> rich_window_rtf(int, std::uint16_t, window_id, const std::string& old_contents) {
    return old_contents;
}
rich_selection_text get_rich_selection(window_id) { return {}; }
std::string get_rich_object_text(std::uint16_t) { return {}; }
void copy_object_rich_text(std::uint16_t) {}
void restore_text_focus() {}

}  // namespace mdr
