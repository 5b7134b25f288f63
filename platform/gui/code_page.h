// Windows-1252, the code page of old documents and of the Ansi characters the program offers.
#pragma once

#include <optional>
#include <string>

namespace mdr::gui {

// The character of byte b in Windows-1252; none for the five codes the page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D).
std::optional<char16_t> windows_1252_character(unsigned char b);

// That character as UTF-8; empty for an undefined code.
std::string windows_1252_to_utf8(unsigned char b);

}  // namespace mdr::gui
