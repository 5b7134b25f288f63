// Rich text between the document and the rich editors: the editor's text streamed out as
// RTF, the empty document recognised, and an Object's rich text read or copied without any
// window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/gui/window_id.h"

namespace mdr {

// Whether text is the empty document plain_text_to_rtf("") gives.
bool is_empty_rich_text(const std::string& text);

// The editor's text as RTF, or old_contents when modified is 0 (-1 forces the stream).
std::optional<std::string> rich_window_rtf(int modified, std::uint16_t ref, window_id control,
                                           const std::string& old_contents);

// The plain text of an Object's rich Contents, lines separated by "\n".
std::string get_rich_object_text(std::uint16_t ref);
// Puts an Object's rich Contents on the clipboard as RTF and as plain text.
void copy_object_rich_text(std::uint16_t ref);
// Inserts the same at the caret of the rich editor control, leaving the clipboard alone;
// false when there is no such Object or the editor is read-only.
bool insert_object_rich_text(std::uint16_t ref, window_id control);

}  // namespace mdr
