// The one RTF template of the program: plain text as a one-font rich-text document in the
// text-window font, and rich Contents told apart from plain ones.
#pragma once

#include <string>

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

}  // namespace mdr
