// Long lines shown as several paragraphs, and the test for words too long to wrap at.
#include "platform/gui/long_lines.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextFormat>

#include <algorithm>
#include <atomic>

namespace mdr::gui::detail {

int new_line_id() {
    static std::atomic<int> next_id{1};
    return next_id++;
}

void insert_shown_text(QTextCursor& c, QString text, const QTextCharFormat& f, int continues) {
    while (!text.isEmpty()) {
        const int room = max_shown_line - (c.block().length() - 1);
        if (text.size() <= room) {
            c.insertText(text, f);
            return;
        }
        qsizetype take = std::max(0, room);
        // A surrogate pair stays in one piece.
        if (take > 0 && text[take - 1].isHighSurrogate()) --take;
        if (take > 0) c.insertText(text.left(take), f);
        text.remove(0, take);
        // The piece after shows in the block's format, outside any list.
        QTextBlockFormat next = c.blockFormat();
        next.clearProperty(QTextFormat::ObjectIndex);
        QTextBlockFormat mark;
        mark.setProperty(continues, new_line_id());
        c.mergeBlockFormat(mark);
        c.insertBlock(next, f);
    }
}

bool goes_on(const QTextBlock& b, int continues) {
    const int id = b.blockFormat().intProperty(continues);
    return id != 0 && b.next().isValid() && b.next().blockFormat().intProperty(continues) != id;
}

bool has_long_word(QStringView text) {
    int run = 0;
    for (QChar ch : text) {
        run = ch.isSpace() ? 0 : run + 1;
        if (run > max_wrapped_word) return true;
    }
    return false;
}

}  // namespace mdr::gui::detail
