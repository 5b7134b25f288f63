// Plain text on the clipboard through the toolkit's clipboard.
#include "platform/gui/clipboard_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/gui/text_codec.h"

namespace mdr::gui {

std::optional<std::string> clipboard_text() {
    // Needs a running QGuiApplication. The mime data still belongs to the clipboard, so it is read
    // at once and not kept.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) return std::nullopt;
    const QByteArray bytes = data->text().toUtf8();
    // hasText() can hold for an empty text, so the converted bytes are tested as well.
    if (bytes.isEmpty()) return std::nullopt;
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void set_clipboard_text(const std::string& text) {
    QGuiApplication::clipboard()->setText(detail::to_display_text(text));
}

}  // namespace mdr::gui
