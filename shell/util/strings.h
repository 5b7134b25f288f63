// Building and taking apart texts, and the item texts of the Object list boxes. Texts are byte
// strings compared byte by byte, case-sensitive; positions count from 1.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mdr {

std::string concat3(std::string_view s1, std::string_view s2, std::string_view s3);

// `text` right-aligned in `width` characters with leading blanks; a longer text keeps only its
// last `width` characters.
std::string right_align(int width, std::string_view text);

// The last `width` characters of "0000000000" followed by n in decimal (width 1 to 10).
std::string int_to_zero_padded(int width, int n);

struct split_text {
    std::string front;
    std::string rest;
};

// The first n characters and the rest; a text shorter than n, or a negative n, gives the whole
// text as front.
split_text split_string_at(int n, std::string_view text);

// The first token after blanks and control characters: a number (digits with an optional
// fraction and exponent, or 0x / 0o followed by hex or octal digits), a name (letter or "_",
// then letters, digits and "_"; bytes 0x80 and up count as letters so that UTF-8 and
// Windows-1252 words stay whole), or one other character. Empty when there is none.
std::string get_first_token(std::string_view text);

// 1-based position of the first `sub` in `text`; 1 for an empty `sub`; empty when absent.
std::optional<int> find_substring(std::string_view text, std::string_view sub);

// `text` without every leading (trailing) repetition of `prefix` (`suffix`). An empty prefix
// or suffix returns the text unchanged.
std::string trim_leading(std::string_view text, std::string_view prefix);
std::string trim_trailing(std::string_view text, std::string_view suffix);

// `prefix` followed by `text` with every `old` replaced by `new_text`, left to right; the
// inserted text is not scanned again. At each match `old_len` characters are dropped (the
// caller passes the length of `old`). An empty `old` or an `old_len` below 1 replaces nothing.
std::string replace_all(std::string_view text, std::string_view old, int old_len,
                        std::string_view new_text, std::string_view prefix);

// Overwrites every `old_char` of `text` with `new_char` in its own storage.
void replace_char_in_place(std::string& text, char old_char, char new_char);

// Reads a decimal real (optional "-", digits with an optional "." and fraction, optional
// exponent) after removing all trailing "\n" and then trailing blanks. Empty when the text is
// not such a number or is out of range for a double.
std::optional<double> parse_real(std::string_view text);

// A decimal integer (optional "-", digits) followed by nothing but blanks; none for any
// other text or one out of the int range.
std::optional<int> parse_int(std::string_view text);

// A real formatted by a format item without its "%": an optional "-" (left-align) and "0"
// (pad with zeros), a width, an optional "." and precision, and an optional "e" (exponent
// form). Without a precision up to 10 decimals are printed and trailing zeros and point
// removed; with one exactly that many. Widths and precisions are capped at 60, and a
// format item that is not of this form prints as "" does; the item never reaches a C
// format string, so a document cannot misuse it.
std::string format_real(std::string_view item, double value);

// ASCII letters folded to lower case, every other byte kept: names and keywords compare
// alike whatever the user's locale.
char ascii_lower(char c);
std::string ascii_lower(std::string_view s);
std::string ascii_upper(std::string_view s);
// True when a and b are equal but for the case of ASCII letters.
bool equal_ignoring_ascii_case(std::string_view a, std::string_view b);

// The bytes of `bin` as a text, up to the first zero byte.
std::string binary_to_string(const std::vector<std::uint8_t>& bin);

// Object list items: the ID cut or blank-padded to exactly 20 characters, then the Ref in
// decimal.
constexpr std::size_t object_list_id_width = 20;
std::string format_object_list_item(std::string_view id, std::uint16_t ref);

// The Ref written after the first 20 characters (blanks around it allowed); empty when that
// rest is not a whole number from 0 to 65535.
std::optional<std::uint16_t> parse_object_list_item(std::string_view text);

}  // namespace mdr
