// Windows-1252: 0x80..0x9F have a table of their own; the rest of the page is Latin-1.
#include "platform/gui/code_page.h"

#include <QString>

namespace mdr::gui {

namespace {

// 0 where the page leaves the code undefined.
constexpr char16_t cp1252_high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

std::optional<char16_t> windows_1252_character(unsigned char b) {
    if (b < 0x80 || b >= 0xA0) return static_cast<char16_t>(b);
    const char16_t c = cp1252_high[b - 0x80];
    if (c == 0) return std::nullopt;
    return c;
}

std::string windows_1252_to_utf8(unsigned char b) {
    const std::optional<char16_t> c = windows_1252_character(b);
    if (!c) return {};
    return QString(QChar(*c)).toStdString();
}

}  // namespace mdr::gui
