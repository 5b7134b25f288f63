// Plain text on the system clipboard, as the program's bytes (UTF-8).
#pragma once

#include <optional>
#include <string>

namespace mdr::gui {

// The clipboard's text; none when it holds no text (an empty text counts as none).
std::optional<std::string> clipboard_text();

// Puts text on the clipboard in place of what it held.
void set_clipboard_text(const std::string& text);

}  // namespace mdr::gui
