// Upper and lower case through QString for UTF-8 text, ASCII for anything else.
#include "platform/gui/text_case.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace mdr::gui {

namespace {

// Decodes the whole string strictly and lets hasError pick the path, so a single invalid byte
// anywhere sends all of it to the ASCII loop below.
std::string change_case(std::string_view text, bool upper) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (!utf8.hasError()) {
        const QByteArray changed = (upper ? decoded.toUpper() : decoded.toLower()).toUtf8();
        return std::string(changed.constData(), static_cast<std::size_t>(changed.size()));
    }
    std::string out(text);
    const char from = upper ? 'a' : 'A';
    const char to = upper ? 'A' : 'a';
    // Upper-casing 'c' (99) computes 99 - 97 + 65 = 67, 'C'. Bytes from 0x80 up fall outside the
    // 26-letter range and stay as they are.
    for (char& c : out)
        if (c >= from && c <= from + 25) c = static_cast<char>(c - from + to);
    return out;
}

}  // namespace

std::string to_upper_text(std::string_view text) { return change_case(text, true); }

std::string to_lower_text(std::string_view text) { return change_case(text, false); }

}  // namespace mdr::gui
