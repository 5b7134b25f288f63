// Byte strings to toolkit text: UTF-8 when valid, else Windows-1252.
#include "platform/gui/text_codec.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <iterator>

namespace mdr::gui::detail {

namespace {

// Windows-1252 0x80..0x9F; the rest of the page is Latin-1. Unassigned bytes keep their
// C1 code point.
constexpr char16_t cp1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

QString to_display_text(std::string_view bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!utf8.hasError()) return text;

    return from_cp1252(bytes);
}

QString from_cp1252(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        text.append(b >= 0x80 && b < 0xA0 ? QChar(cp1252_high[b - 0x80]) : QChar(b));
    }
    return text;
}

std::string to_cp1252(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        const char16_t* hit = std::find(std::begin(cp1252_high), std::end(cp1252_high), c);
        out.push_back(hit == std::end(cp1252_high) ? '?' : static_cast<char>(0x80 + (hit - std::begin(cp1252_high))));
    }
    return out;
}

QFont to_display_font(const font_spec& f) {
    QFont font(to_display_text(f.family), f.points, f.bold ? QFont::Bold : QFont::Normal, f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strike_out);
    font.setFixedPitch(f.fixed_pitch);
    if (f.fixed_pitch) font.setStyleHint(QFont::Monospace);
    return font;
}

}  // namespace mdr::gui::detail
