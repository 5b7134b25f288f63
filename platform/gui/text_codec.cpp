// Byte strings to toolkit text: UTF-8 when valid, else Windows-1252.
#include "platform/gui/text_codec.h"

#include "platform/gui/code_page.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <iterator>

namespace mdr::gui::detail {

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
        // An undefined code keeps its C1 code point, so the byte survives a round trip.
        text.append(QChar(windows_1252_character(b).value_or(static_cast<char16_t>(b))));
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
        // The page's own characters of 0x80..0x9F, and the C1 code points that stand for its
        // undefined codes there; anything else has no byte.
        char byte = '?';
        for (unsigned b = 0x80; b < 0xA0; ++b)
            if (windows_1252_character(static_cast<unsigned char>(b)).value_or(static_cast<char16_t>(b)) == c)
                byte = static_cast<char>(b);
        out.push_back(byte);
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
