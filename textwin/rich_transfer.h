// Rich text between the document and the rich editors: the editor's text streamed out as
// RTF, plain text made RTF, and an Object's rich text read or copied without any window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/gui/window_id.h"

namespace mdr {

// Rich Contents: an RTF document starts with this.
inline constexpr const char* rtf_signature = "{\\rtf1\\";

// Plain text as a one-font RTF document of the text-window font (string parameter 13, size
// parameter 80): \ { } escaped and non-ASCII as \uN? so the text never acts as RTF; each line
// feed a paragraph. The empty text gives the empty document every part of the program knows.
std::string plain_text_to_rtf(const std::string& text);
// The same template around a body that is RTF already.
std::string rtf_template(const std::string& rtf_body);
// RTF (starting with rtf_signature) passes unchanged; other text through plain_text_to_rtf.
std::string text_to_rtf(const std::string& text);
// Whether text is the empty document plain_text_to_rtf("") gives.
bool is_empty_rich_text(const std::string& text);

// The editor's text as RTF, or old_contents when modified is 0 (-1 forces the stream).
std::optional<std::string> rich_window_rtf(int modified, std::uint16_t ref, window_id control,
                                           const std::string& old_contents);

// The plain text of an Object's rich Contents, lines separated by "\n".
std::string get_rich_object_text(std::uint16_t ref);
// Puts an Object's rich Contents on the clipboard as RTF and as plain text.
void copy_object_rich_text(std::uint16_t ref);

}  // namespace mdr
