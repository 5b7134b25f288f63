// Upper case through QString for UTF-8 text, ASCII for anything else.
#include "platform/gui/text_case.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace mdr::gui {

std::string to_upper_text(std::string_view text) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (!utf8.hasError()) {
        const QByteArray upper = decoded.toUpper().toUtf8();
        return std::string(upper.constData(), static_cast<std::size_t>(upper.size()));
    }
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace mdr::gui
