// Document strings read as characters and written as UTF-8.
#include "textwin/document_characters.h"

#include "platform/gui/code_page.h"

namespace mdr {

// Converts both ways between document bytes and characters, one character at a time: a loop hands
// next_document_character its index until the text ends, and append_utf8 writes the result.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t next_document_character(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) {
        ++i;
        return b;
    }
    // The lead byte tells how many bytes follow; C0, C1 and F5 to FF lead nothing and get 0.
    int extra = b >= 0xF0 && b <= 0xF4 ? 3 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xC2 && b <= 0xDF ? 1 : 0;
    if (extra > 0 && i + static_cast<std::size_t>(extra) < text.size()) {
        // Keeps the lead's payload bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
        char32_t c = b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char t = byte(i + static_cast<std::size_t>(k));
            ok = (t & 0xC0) == 0x80;
            c = c << 6 | (t & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        const char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (ok && c >= least[extra] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF)) {
            i += static_cast<std::size_t>(extra) + 1;
            return c;
        }
    }
    // Only one byte is consumed, so a form that is cut off or broken is read again from its second
    // byte, and every call moves i forward.
    ++i;
    return gui::windows_1252_character(b).value_or(static_cast<char16_t>(replacement_character));
}

}  // namespace mdr
