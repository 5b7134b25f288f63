// Document strings as characters: UTF-8 where the bytes form it, Windows-1252 where they do
// not, as the windows show them; the exports write the characters back as UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mdr {

constexpr char32_t replacement_character = 0xFFFD;

// Appends c as UTF-8.
void append_utf8(std::string& out, char32_t c);

// The character at text[i], advancing i past it; a byte that starts no UTF-8 form reads as
// Windows-1252, and one of the page's undefined codes as U+FFFD. i must be inside text.
char32_t next_document_character(std::string_view text, std::size_t& i);

}  // namespace mdr
