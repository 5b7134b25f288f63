// Long lines in the toolkit's text widgets. The toolkit lays a paragraph out whole at every
// change, and one of a few hundred thousand characters takes seconds; wrapping at word
// boundaries costs time that grows with the square of the longest word. So a line longer than
// max_shown_line shows as several paragraphs that say they go on into the next, and a text
// with a very long word wraps anywhere.
#pragma once

#include <QString>
#include <QStringView>

class QTextBlock;
class QTextCharFormat;
class QTextCursor;

namespace mdr::gui::detail {

inline constexpr int max_shown_line = 100'000;
inline constexpr int max_wrapped_word = 1000;

// Inserts text (no line breaks) at c in format f. Wherever the block would pass max_shown_line
// characters, the block gets a new id in the block property `continues` and a block follows
// in the block's format as it was, so it goes on into whatever the block went on into.
void insert_shown_text(QTextCursor& c, QString text, const QTextCharFormat& f, int continues);

// An id for `continues` that no other block was given.
int new_line_id();

// Whether block b goes on into the next one without a line break: it holds an id the next one
// does not hold (Enter inside such a block gives both halves its id: a real break between them).
bool goes_on(const QTextBlock& b, int continues);

// Whether a stretch of more than max_wrapped_word characters without a blank is in text.
bool has_long_word(QStringView text);

}  // namespace mdr::gui::detail
