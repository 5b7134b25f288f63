// Upper- and lower-casing of the program's byte strings by the toolkit's case table.
#pragma once

#include <string>
#include <string_view>

namespace mdr::gui {

// Every letter of text in upper case. Valid UTF-8 goes through the Unicode case table (so
// "straße" gives "STRASSE"); any other byte string, such as Windows-1252 text of an old
// document, has only its ASCII letters changed, so no byte is lost or re-encoded.
std::string to_upper_text(std::string_view text);
// Every letter of text in lower case, by the same rules.
std::string to_lower_text(std::string_view text);

}  // namespace mdr::gui
