// The text editor on the toolkit's plain-text widget. The document holds only the shown
// text; a field's visible characters carry its key as a character property, and the key
// finds its hidden part in the editor's side table, which only grows (undo may bring back a
// field's characters). Byte positions come from per-line byte counts summed into a prefix
// table that an edit invalidates from its own line on, so a keystroke costs its line.
//
// [SECTION] Bytes   [SECTION] Widget   [SECTION] Public calls
#include "platform/gui/text_editor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/gui/editor_events.h"
#include "platform/gui/hyperfield_text.h"
#include "platform/gui/long_lines.h"
#include "platform/gui/message_box.h"
#include "platform/gui/text_codec.h"
#include "platform/gui/widget_registry.h"

namespace mdr::gui {

namespace {

// ---------------------------------------------------------------- [SECTION] Bytes

constexpr int key_property = QTextFormat::UserProperty + 1;    // the field's key
// The shift by one tells a blank for byte 0 from a character without the property, since
// intProperty gives 0 for a missing one.
constexpr int raw_property = QTextFormat::UserProperty + 2;    // 1 + the byte a shown blank stands for
constexpr int empty_property = QTextFormat::UserProperty + 3;  // stands in for an empty visible text
constexpr int continues_property = QTextFormat::UserProperty + 4;  // a long line shown in several (long_lines.h)
// The zero-width space that a field with no visible text puts in the document: a key needs at
// least one character to sit on. It counts as 0 bytes in every conversion back.
constexpr char16_t empty_field_char = 0x200B;

// Answers for the string as a whole. One invalid byte makes all of it read as Windows-1252, so
// that a text never mixes two encodings.
bool valid_utf8(std::string_view bytes) {
    return QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())).isValidUtf8();
}

// Appends the bytes decoded to out. A byte order mark is a character like any other: taken out,
// it would be lost from an edited text and shift the positions of its line.
void append_decoded(QString& out, std::string_view bytes, bool utf8) {
    if (!utf8) {
        out += detail::from_cp1252(bytes);
        return;
    }
    // Stateless makes a sequence cut off at the end of the bytes decode at once instead of waiting
    // for a next call, which would lose it here.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // No byte of UTF-8 gives more than one UTF-16 unit.
    const qsizetype at = out.size();
    // Grows out to the upper bound, lets the decoder write behind the text already there, then
    // cuts it back to the end the decoder returned. For "é", two bytes are reserved and one unit
    // is kept.
    out.resize(at + static_cast<qsizetype>(bytes.size()));
    const QChar* end = decoder.appendToBuffer(out.data() + at, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    out.truncate(end - out.constData());
}

QString decode(std::string_view bytes, bool utf8) {
    QString out;
    append_decoded(out, bytes, utf8);
    return out;
}

// The way back from decode. The flag has to be the one the text is to be stored with, normally the
// editor's utf8_, or the byte counts kept elsewhere no longer fit.
std::string encode(QStringView s, bool utf8) {
    if (!utf8) return detail::to_cp1252(s.toString());
    QByteArray b = s.toUtf8();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// Counts what encode would give without building it, so the two must agree. "aé€" counts 1 + 2 + 3
// = 6 in UTF-8 and 3 in Windows-1252.
int encoded_size(QStringView s, bool utf8) {
    int n = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        char16_t c = s[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode())) {
            // A surrogate pair is one character: four bytes in UTF-8, or the single "?" that
            // to_cp1252 writes for a character outside its page.
            n += utf8 ? 4 : 1;
            ++i;
        } else if (!utf8 || c < 0x80) {
            n += 1;
        } else {
            n += c < 0x800 ? 2 : 3;
        }
    }
    return n;
}

// How a control byte shows: a marker outside a field as a visible symbol (in the hyperfield
// variant), anything else as a blank.
QChar shown_control(char byte, bool fields) {
    // 0x2400 + byte is the Unicode control picture for that byte; 0x0E, for example, shows as
    // U+240E. What is shown does not matter for storing, as the raw property carries the byte.
    if (fields && (byte == field_open || byte == field_separator || byte == field_close))
        return QChar(static_cast<char16_t>(0x2400 + byte));
    return QChar(u' ');
}

// A run of characters of one block with one format.
struct fragment {
    int pos = 0;  // document position
    int len = 0;
    int key = 0;
    int raw = 0;  // 1 + byte, or 0
    bool empty = false;
    QString text;
    QTextCharFormat format;
};

class editor_widget;
// Finds the widget of a window id. The map owns nothing: the widget's constructor enters it and
// its destructor takes it out.
std::unordered_map<window_id, editor_widget*>& editors() {
    static std::unordered_map<window_id, editor_widget*> e;
    return e;
}

// ---------------------------------------------------------------- [SECTION] Widget

class editor_widget final : public QPlainTextEdit {
public:
    // Sets up an empty editor. The order matters: key 0 is taken before any field can ask for a
    // key, and the status label exists before caret_moved, which writes to it.
    editor_widget(window_id id, QWidget* parent, const editor_details& d)
        : QPlainTextEdit(parent), id_(id), fields_(d.variant == editor_variant::hyperfields) {
        editors()[id] = this;
        hidden_.emplace_back();  // key 0 names no field
        setFrameShape(QFrame::NoFrame);
        if (!d.font.family.empty()) setFont(detail::to_display_font(d.font));
        // Wrapping needs both the wish for it and the hyperfield variant; the other variant
        // scrolls sideways whatever word_wrap says.
        setLineWrapMode(d.word_wrap && fields_ ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        setReadOnly(d.read_only);
        setContextMenuPolicy(Qt::NoContextMenu);  // the program shows its own on the right button's release
        setMouseTracking(true);
        viewport()->setMouseTracking(true);
        status_ = new QLabel(this);
        status_->setAutoFillBackground(true);
        status_->setContentsMargins(4, 1, 4, 1);
        // The text comes once the window has its size (see create_text_editor): a document
        // held while the editor is sized has every line's layout made afresh.
        document()->setDefaultFont(font());
        // Connected before the first load, whose own changes also raise this signal; loading_
        // makes note_change ignore them.
        connect(document(), &QTextDocument::contentsChange, this, [this](int pos, int, int) { note_change(pos); });
        load({});
        connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { caret_moved(); });
        show_strip(true);
        caret_moved();
    }
    // Erases the entry if it still points here. A widget can outlive its window for a while, and
    // by then the id might belong to another editor, whose entry must stay.
    ~editor_widget() override {
        auto it = editors().find(id_);
        if (it != editors().end() && it->second == this) editors().erase(it);
    }

    window_id id() const { return id_; }
    // False once a handler destroyed the window; the widget itself goes a little later.
    bool alive() const { return is_window(id_); }
    bool fields() const { return fields_; }

    // ---- loading and writing back

    // Fills the editor's document, in place of what it held.
    void load(std::string_view text) {
        // Until this is cleared at the end, note_change returns at once, so filling the document
        // does not count as an edit.
        loading_ = true;
        // The bytes are kept as they came, and text() hands them back untouched until the first
        // edit. An unedited document is thus stored byte for byte, whatever the decoding did to
        // it.
        original_.assign(text);
        utf8_ = valid_utf8(text);
        QString shown;
        shown.reserve(static_cast<qsizetype>(text.size()) + 1);
        struct span {
            int start, len, key, raw;
            bool empty;
        };
        // The formats wait here until the text is in the document, because setPlainText takes
        // characters alone. A blank inside a field gets two entries, one for its byte and one for
        // the field, which are merged over each other.
        std::vector<span> spans;
        // One entry for each line end found in the bytes, in order. Breaks put in to cut a long
        // line are not among them; they go to cut_lines.
        std::vector<bool> line_cr;
        // The shown lines that go on in the next one (a long line cut between its pieces of text).
        std::vector<int> cut_lines;
        qsizetype line_start = 0;
        for_each_hyper_piece(text, fields_, marker_rule::lenient, [&](const hyper_piece& p) {
            switch (p.what) {
                case hyper_piece::kind::text: {
                    const qsizetype at = shown.size();
                    // Appends first and measures afterwards, so the usual short line costs no
                    // copy. A line that turns out too long has this piece taken off again and put
                    // back in parts.
                    append_decoded(shown, p.visible, utf8_);
                    if (shown.size() - line_start <= detail::max_shown_line) break;
                    // A line too long to show whole goes in again in parts.
                    QString piece = shown.sliced(at);
                    shown.truncate(at);
                    while (shown.size() - line_start + piece.size() > detail::max_shown_line) {
                        // With room for 10 more characters and a piece of 25, the first pass takes
                        // 10 and breaks, and the other 15 go to the next line. Fields and control
                        // bytes are added without a length check, so the line can already be over
                        // the limit; the bound of 0 then breaks it before the piece.
                        qsizetype take = std::max<qsizetype>(0, detail::max_shown_line - (shown.size() - line_start));
                        // A surrogate pair must not be split between two lines, so its first half
                        // waits for the next one.
                        if (take > 0 && piece[take - 1].isHighSurrogate()) --take;
                        shown += QStringView(piece).left(take);
                        piece.remove(0, take);
                        // The number of breaks so far, real ones and cuts together, is the block
                        // number of the line being cut. After two line ends and one earlier cut it
                        // is block 3, counted from 0.
                        cut_lines.push_back(static_cast<int>(line_cr.size() + cut_lines.size()));
                        shown += u'\n';
                        line_start = shown.size();
                    }
                    shown += piece;
                    break;
                }
                case hyper_piece::kind::control:
                    // The span starts at the size before the blank is appended, so it covers
                    // exactly that blank.
                    spans.push_back({static_cast<int>(shown.size()), 1, 0, 1 + static_cast<unsigned char>(p.visible[0]), false});
                    shown += shown_control(p.visible[0], fields_);
                    break;
                case hyper_piece::kind::field: {
                    // Each field gets a key of its own even when two hidden parts are equal;
                    // otherwise two fields side by side would run together into one.
                    int key = new_key(p.hidden);
                    int start = static_cast<int>(shown.size());
                    append_visible(shown, spans, p.visible, utf8_);
                    bool empty = p.visible.empty();
                    if (empty) shown += QChar(empty_field_char);
                    spans.push_back({start, static_cast<int>(shown.size()) - start, key, 0, empty});
                    break;
                }
                case hyper_piece::kind::line_end:
                    // The first line end of the text settles how lines made later by typing will
                    // end, as those blocks have no state of their own.
                    if (line_cr.empty()) default_cr_ = p.cr;
                    line_cr.push_back(p.cr);
                    shown += u'\n';
                    line_start = shown.size();
                    break;
            }
        });
        // One word wider than the window cannot be wrapped at a blank, so wrapping is allowed
        // between any two characters.
        if (detail::has_long_word(shown)) setWordWrapMode(QTextOption::WrapAnywhere);
        QTextDocument* doc = document();
        // A text taller than the page has its scroll bar before it comes in: the bar coming
        // after it would narrow the page and have every line laid out again.
        const long long lines = static_cast<long long>(line_cr.size() + cut_lines.size()) + 1;
        // isVisibleTo asks whether the bar would show once the editor does, so the test also works
        // while the window is still hidden.
        const bool bar_first = !verticalScrollBar()->isVisibleTo(this) &&
                               lines * fontMetrics().lineSpacing() > viewport()->height();
        if (bar_first) setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Switching undo off also clears its history. The loading therefore cannot be undone, and
        // no step is left that refers to the former text.
        doc->setUndoRedoEnabled(false);
        doc->setPlainText(shown);
        QTextCursor c(doc);
        // One edit block: the layout hears of the formats once, not once per field.
        c.beginEditBlock();
        for (const span& s : spans) {
            c.setPosition(s.start);
            c.setPosition(s.start + s.len, QTextCursor::KeepAnchor);
            // Merging, not setting, lets a blank inside a field hold both its byte and the field's
            // key.
            c.mergeCharFormat(s.key ? field_format(s.key, s.empty) : raw_format(s.raw));
        }
        // cut_lines is in ascending order, so one walk over the blocks serves both lists. With
        // cut_lines {1} and line_cr {true, false}, block 0 gets state 1, block 1 the mark, block 2
        // state 0, and block 3, the last, keeps -1.
        auto cut = cut_lines.begin();
        std::size_t line = 0;
        for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next()) {
            if (cut != cut_lines.end() && *cut == b.blockNumber()) {
                // Each cut line gets an id of its own, which the next line does not hold.
                c.setPosition(b.position());
                QTextBlockFormat mark;
                mark.setProperty(continues_property, detail::new_line_id());
                c.mergeBlockFormat(mark);
                ++cut;
            } else if (line < line_cr.size()) {
                b.setUserState(line_cr[line++] ? 1 : 0);
            }
        }
        c.endEditBlock();
        if (bar_first) setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        doc->setUndoRedoEnabled(true);
        doc->setModified(false);
        // The caret went along with the text put in at it.
        setTextCursor(QTextCursor(doc));
        verticalScrollBar()->setValue(0);
        horizontalScrollBar()->setValue(0);
        // Only the start of block 0 is known now. The other starts are counted when a position
        // asks for them.
        prefix_.assign(1, 0);
        edited_ = false;
        loading_ = false;
    }

    // The control bytes inside a field's visible text keep their bytes as other blanks do.
    template <class Spans>
    void append_visible(QString& shown, Spans& spans, std::string_view bytes, bool utf8) {
        // Splits the bytes into runs between control bytes. The loop goes one step past the end to
        // append the last run: for "ab", a control byte and "cd", runs are added at i = 2 and i =
        // 5.
        std::size_t from = 0;
        for (std::size_t i = 0; i <= bytes.size(); ++i) {
            if (i < bytes.size()) {
                if (!is_hyper_control(static_cast<unsigned char>(bytes[i]))) continue;
            }
            append_decoded(shown, bytes.substr(from, i - from), utf8);
            if (i < bytes.size()) {
                // Key 0 here, since this span gives the byte alone. The caller puts the field's
                // key over the whole range, either with its own span or with the format it inserts
                // the text in.
                spans.push_back({static_cast<int>(shown.size()), 1, 0, 1 + static_cast<unsigned char>(bytes[i]), false});
                shown += shown_control(bytes[i], false);
            }
            from = i + 1;
        }
    }

    // After an edit the bytes are built anew from the blocks: each block's characters and markers,
    // then its line end. Lines that were not touched keep their CR or LF through their block's
    // state.
    std::string text() const {
        if (!edited_) return original_;
        std::string out;
        for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next()) {
            out += block_bytes(b);
            out += line_end(b);
        }
        return out;
    }

    // ---- formats

    QTextCharFormat field_format(int key, bool empty) const {
        QTextCharFormat f;
        f.setProperty(key_property, key);
        f.setForeground(QColor(0, 0, 192));
        f.setFontUnderline(true);
        // Set for the placeholder alone. Text typed into a field is given the format without it,
        // or it would count as 0 bytes and vanish from the stored text.
        if (empty) f.setProperty(empty_property, true);
        return f;
    }
    // The colour is a hint for the reader: a marker that belongs to no field shows red. The
    // property is what keeps the byte.
    static QTextCharFormat raw_format(int raw) {
        QTextCharFormat f;
        f.setProperty(raw_property, raw);
        if (raw - 1 == field_open || raw - 1 == field_separator || raw - 1 == field_close) f.setForeground(QColor(192, 0, 0));
        return f;
    }
    // The key is the index of the entry just added. Slot 0 is filled beforehand, so the first
    // field gets key 1 and 0 can mean "no field".
    int new_key(std::string_view hidden) {
        hidden_.emplace_back(hidden);
        return static_cast<int>(hidden_.size()) - 1;
    }
    // The reference holds until the next new_key, which may move the table. Copy the string before
    // anything that can add a field.
    const std::string& hidden_of(int key) const { return hidden_[static_cast<std::size_t>(key)]; }

    // ---- blocks and bytes

    bool line_cr(const QTextBlock& b) const { return b.userState() == -1 ? default_cr_ : b.userState() == 1; }
    // What ends b in the bytes: a line end, or nothing after the last line and inside a long line.
    std::string_view line_end(const QTextBlock& b) const {
        // The document always has one block more than it has breaks, so the last block ends in
        // nothing. A part of a long line ends in nothing too, which joins the parts again in the
        // bytes.
        if (!b.next().isValid() || detail::goes_on(b, continues_property)) return {};
        return line_cr(b) ? "\r\n" : "\n";
    }

    // The toolkit gives one fragment for neighbouring characters of equal format. A field holding
    // a control byte therefore comes as several fragments with the same key, and the callers have
    // to put them together by key.
    std::vector<fragment> fragments(const QTextBlock& b) const {
        std::vector<fragment> out;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            QTextFragment f = it.fragment();
            if (!f.isValid()) continue;
            QTextCharFormat fmt = f.charFormat();
            fragment g;
            g.pos = f.position();
            g.len = f.length();
            // A property that is not set reads as 0 or false, which stands for plain text here.
            g.key = fmt.intProperty(key_property);
            g.raw = fmt.intProperty(raw_property);
            g.empty = fmt.boolProperty(empty_property);
            g.text = f.text();
            g.format = fmt;
            out.push_back(std::move(g));
        }
        return out;
    }

    // The bytes that the first chars characters of f stand for. A blank for a control byte is one
    // byte each, and the placeholder of an empty field is none.
    int bytes_of(const fragment& f, int chars) const {
        if (f.empty) return 0;
        if (f.raw) return chars;
        return encoded_size(QStringView(f.text).left(chars), utf8_);
    }
    // The most characters from the start of f whose bytes are at most `bytes`; a gap inside a
    // surrogate pair is no gap. One pass: a line can be a fragment of a million characters.
    int chars_within(const fragment& f, int bytes) const {
        // The reverse of bytes_of. In UTF-8 "aé€" has widths 1, 2 and 3, so 3 bytes reach 2
        // characters, and 5 bytes also 2, as the third would need 6.
        if (f.empty) return 0;
        if (f.raw) return std::clamp(bytes, 0, f.len);
        int chars = 0;
        for (int used = 0; chars < f.len;) {
            const char16_t c = f.text[chars].unicode();
            const bool pair = QChar::isHighSurrogate(c) && chars + 1 < f.len && QChar::isLowSurrogate(f.text[chars + 1].unicode());
            // These widths must be the ones encoded_size uses, or a position turned into a place
            // in the document and back would drift.
            const int width = pair ? (utf8_ ? 4 : 1) : (!utf8_ || c < 0x80) ? 1 : c < 0x800 ? 2 : 3;
            if (used + width > bytes) break;
            used += width;
            chars += pair ? 2 : 1;
        }
        return chars;
    }
    std::string bytes_of(const fragment& f) const {
        if (f.empty) return {};
        // Equal control bytes side by side share one fragment, so the byte is repeated for its
        // whole length.
        if (f.raw) return std::string(static_cast<std::size_t>(f.len), static_cast<char>(f.raw - 1));
        return encode(f.text, utf8_);
    }

    // Turns fragments into the runs that the stored-length functions count with: visible bytes,
    // and the size of the hidden part or -1 for plain text. Plain "ab" followed by a field "c"
    // with hidden "xyz" gives {2, -1} and {1, 3}.
    static std::vector<line_run> runs_of(const std::vector<fragment>& frags, const editor_widget& ed) {
        std::vector<line_run> runs;
        // -1 equals no key, so the first fragment always opens a run, even a plain one with key 0.
        int last_key = -1;
        for (const fragment& f : frags) {
            int bytes = ed.bytes_of(f, f.len);
            if (!runs.empty() && f.key == last_key)
                runs.back().visible_bytes += bytes;
            else
                runs.push_back({bytes, f.key ? static_cast<int>(ed.hidden_of(f.key).size()) : -1});
            last_key = f.key;
        }
        return runs;
    }

    // Writes one line as it is stored, without its end. A field "c" with hidden "xyz" becomes
    // marker, c, marker, xyz, marker: 7 bytes.
    std::string block_bytes(const QTextBlock& b) const {
        std::string out;
        auto frags = fragments(b);
        for (std::size_t i = 0; i < frags.size(); ++i) {
            const fragment& f = frags[i];
            // Markers go around the whole stretch of one key and not around each fragment. Since
            // the stretch ends with the block, a field broken by a line break is written as two
            // fields, each with the full hidden part.
            bool opens = f.key && (i == 0 || frags[i - 1].key != f.key);
            bool closes = f.key && (i + 1 == frags.size() || frags[i + 1].key != f.key);
            if (opens) out += field_open;
            out += bytes_of(f);
            if (closes) {
                out += field_separator;
                out += hidden_of(f.key);
                out += field_close;
            }
        }
        return out;
    }

    // The size of block_bytes plus line_end without building the string. Positions rest on this
    // sum, so a change to the stored form has to be made in both ways of counting.
    long long block_total(const QTextBlock& b) const {
        long long n = stored_length(runs_of(fragments(b), *this));
        n += static_cast<long long>(line_end(b).size());
        return n;
    }

    // prefix_[i]: the bytes before block i, valid for i < prefix_.size().
    void ensure_prefix(int block) {
        // With the starts of blocks 0 to 2 known and block 5 asked for, it begins at block 2 and
        // adds the starts of 3, 4 and 5. Starts already there are not counted again.
        if (block < static_cast<int>(prefix_.size())) return;
        int from = static_cast<int>(prefix_.size());
        QTextBlock b = document()->findBlockByNumber(from - 1);
        for (int i = from; i <= block && b.isValid(); ++i, b = b.next()) prefix_.push_back(prefix_.back() + block_total(b));
    }

    void note_change(int pos) {
        // Called for every change of the contents. Those made by load are not edits.
        if (loading_) return;
        edited_ = true;
        // An edit in block 4 changes no start up to that of block 4 itself, so five entries stay
        // and the later ones go. At least the entry for block 0 is kept, because ensure_prefix
        // builds on the last one.
        int block = document()->findBlock(pos).blockNumber();
        // The counts before the edited line still hold.
        if (block + 1 < static_cast<int>(prefix_.size())) prefix_.resize(static_cast<std::size_t>(std::max(1, block + 1)));
        // The caret's neighbours may have changed without the caret moving (Delete).
        caret_moved();
    }

    // The 1-based byte position of a document position.
    int position_of(int docpos) {
        // Adds the bytes of the lines before to the offset in this line, plus 1. A line that
        // starts after 10 bytes and an offset of 4 give position 15. A place past the end is
        // counted in the last block.
        QTextBlock b = document()->findBlock(docpos);
        if (!b.isValid()) b = document()->lastBlock();
        ensure_prefix(b.blockNumber());
        auto frags = fragments(b);
        int col = docpos - b.position(), shown = 0;
        for (const fragment& f : frags) {
            // The clamp counts fragments left of the column whole and those right of it as
            // nothing. For column 5 and fragments of 3 and 4 characters it gives 3 and 2.
            int in = std::clamp(col - (f.pos - b.position()), 0, f.len);
            shown += bytes_of(f, in);
        }
        return static_cast<int>(prefix_[static_cast<std::size_t>(b.blockNumber())] + stored_offset(runs_of(frags, *this), shown)) + 1;
    }

    // The start of the last block plus that block's own bytes. The first call after an edit near
    // the top counts all the lines below it again.
    long long total_bytes() {
        QTextBlock last = document()->lastBlock();
        ensure_prefix(last.blockNumber());
        return prefix_[static_cast<std::size_t>(last.blockNumber())] + block_total(last);
    }

    // The document position of a 1-based byte position, by the rules of the header.
    int docpos_of(long long position) {
        // Goes to a 0-based offset; positions below 1 mean the start of the text.
        long long p = std::max(0LL, position - 1);
        // Counted only as far as the position: opening at position 1 costs one line.
        const int blocks = document()->blockCount();
        if (static_cast<int>(prefix_.size()) < blocks && prefix_.back() <= p) {
            QTextBlock b = document()->findBlockByNumber(static_cast<int>(prefix_.size()) - 1);
            // Adds starts until one lies beyond p, which proves that p is in a block already
            // counted, or until the blocks run out.
            while (b.isValid() && static_cast<int>(prefix_.size()) < blocks && prefix_.back() <= p) {
                prefix_.push_back(prefix_.back() + block_total(b));
                b = b.next();
            }
        }
        // The first start greater than p follows the block that holds p. With starts {0, 6, 12}
        // and p = 6 this finds 12, so block 1 is taken with offset 0.
        auto it = std::upper_bound(prefix_.begin(), prefix_.end(), p);
        int bn = static_cast<int>(it - prefix_.begin()) - 1;
        QTextBlock b = document()->findBlockByNumber(std::max(0, bn));
        auto frags = fragments(b);
        auto runs = runs_of(frags, *this);
        long long off = p - prefix_[static_cast<std::size_t>(b.blockNumber())];
        // An offset in the line end or past the text goes to the end of the line. length() counts
        // the block's separator, hence the - 1; it also makes an empty line give its own start.
        if (off >= stored_length(runs)) return b.position() + b.length() - 1;
        int shown = shown_offset(runs, static_cast<int>(off));
        int docpos = b.position();
        for (const fragment& f : frags) {
            int whole = bytes_of(f, f.len);
            // A place on the border of two fragments goes on to the next one, so the result lies
            // at the start of the later fragment.
            if (shown >= whole) {
                shown -= whole;
                docpos += f.len;
                continue;
            }
            return docpos + chars_within(f, shown);
        }
        return docpos;
    }

    // The key of the character at docpos (right of the gap), 0 for none.
    int key_at(int docpos) const {
        // Looks at the character right of the gap, so the gap after a field's last character is no
        // longer in the field, while the one before its first is.
        QTextBlock b = document()->findBlock(docpos);
        if (!b.isValid()) return 0;
        for (const fragment& f : fragments(b))
            if (docpos >= f.pos && docpos < f.pos + f.len) return f.key;
        return 0;
    }

    // The document range of the field with this key in b, around docpos.
    std::pair<int, int> field_range(int docpos, int key) const {
        // Finds the unbroken stretch of this key around docpos. Another key in between starts the
        // search afresh, unless the stretch found so far already reaches past docpos. Gives {-1,
        // -1} when the line ends without one.
        int start = -1, end = -1;
        for (const fragment& f : fragments(document()->findBlock(docpos))) {
            if (f.key != key) {
                if (start >= 0 && docpos < end) break;
                start = end = -1;
                continue;
            }
            if (start < 0) start = f.pos;
            end = f.pos + f.len;
        }
        return {start, end};
    }

    // ---- typing next to fields

    // New characters join a field only between two of its characters, or in place of a
    // selection that lies wholly in it.
    QTextCharFormat insert_format(int at_start, int at_end) const {
        // For a field on the characters 4 to 6, typing at 5 or 6 joins it, while at 4 or 7 one
        // neighbour lies outside and the new text is plain.
        int before = at_start > 0 ? key_at(at_start - 1) : 0;
        int after = key_at(at_end);
        if (before && before == after) return field_format(before, false);
        if (at_end > at_start) {
            int key = key_at(at_start);
            // Equal keys at both ends are not enough: the range check makes sure that the field
            // does not stop between them. A selection of exactly the visible text passes, so it
            // can be replaced without losing the field.
            if (key && key_at(at_end - 1) == key && field_range(at_start, key).second >= at_end)
                return field_format(key, false);
        }
        return QTextCharFormat();
    }

    void caret_moved() {
        QTextCursor c = textCursor();
        // Sets the format the next typed character gets. Without it the toolkit would go on with
        // the format left of the caret, and text typed after a field would become part of it. With
        // a selection the call would reformat the selected text, so it is left out.
        if (!c.hasSelection()) setCurrentCharFormat(insert_format(c.position(), c.position()));
        if (!status_->isHidden())
            status_->setText(QStringLiteral("Line %1  Col %2").arg(c.blockNumber() + 1).arg(c.positionInBlock() + 1));
    }

    // ---- editing

    bool refuse_read_only() const {
        // Answers true when the caller must stop, after telling the user. Callers ask before they
        // change anything, and an editor that can be written to shows no box.
        if (!isReadOnly()) return false;
        std::string title = is_captioned(id_) ? parentWidget()->windowTitle().toStdString() : windowTitle().toStdString();
        message_box("The text is read-only and cannot be changed.", title.empty() ? "Editor" : title, box_icon::stop,
                    box_buttons::ok, id_);
        return true;
    }

    // Puts text (hypertext bytes) in place of c's selection, as one undo step.
    bool insert_at(QTextCursor c, std::string_view bytes) {
        // Every check comes before the first change, so a refused text leaves the document, the
        // selection and the undo steps as they were.
        auto pieces = split_hypertext(bytes, fields_, fields_ ? marker_rule::strict : marker_rule::lenient);
        int in_field = insert_format(c.selectionStart(), c.selectionEnd()).intProperty(key_property);
        bool has_field = pieces && std::any_of(pieces->begin(), pieces->end(),
                                               [](const hyper_piece& p) { return p.what == hyper_piece::kind::field; });
        // Strict splitting gives no pieces for an incomplete field. A complete one is refused as
        // well where the text would land inside another field, because the stored form has no
        // nesting.
        if (!pieces || (in_field && has_field)) {
            message_box("The text holds a hypertext field that is not complete, and was not inserted.", "Editor",
                        box_icon::stop, box_buttons::ok, id_);
            return false;
        }
        // Taken before the selection is removed, since its characters decide whether the new text
        // belongs to a field.
        QTextCharFormat base = insert_format(c.selectionStart(), c.selectionEnd());
        // Removing and inserting share one edit block, so a single undo brings the replaced text
        // back.
        c.beginEditBlock();
        c.removeSelectedText();
        // The new bytes are judged by themselves, whatever the document's encoding; text() later
        // writes them in that of the document.
        insert_pieces(c, *pieces, valid_utf8(bytes), base);
        c.endEditBlock();
        setTextCursor(c);
        return true;
    }

    // Puts the pieces at c in base's format, inside the caller's edit block.
    void insert_pieces(QTextCursor& c, const std::vector<hyper_piece>& pieces, bool utf8, const QTextCharFormat& base) {
        // The line being split may end in CR LF while the new text has LF. Its state is kept so
        // that the part after the insertion still ends as the line did.
        int tail_state = c.block().userState();
        for (const hyper_piece& p : pieces) {
            switch (p.what) {
                case hyper_piece::kind::text: {
                    QString text = decode(p.visible, utf8);
                    if (detail::has_long_word(text)) setWordWrapMode(QTextOption::WrapAnywhere);
                    detail::insert_shown_text(c, std::move(text), base, continues_property);
                    break;
                }
                case hyper_piece::kind::control: {
                    // Starts from base, so a control byte put into a field keeps the field's key
                    // beside its own byte.
                    QTextCharFormat f = base;
                    f.merge(raw_format(1 + static_cast<unsigned char>(p.visible[0])));
                    c.insertText(QString(shown_control(p.visible[0], fields_)), f);
                    break;
                }
                case hyper_piece::kind::field: {
                    int key = new_key(p.hidden);
                    if (p.visible.empty()) {
                        // The new field's own format is used, not base: the placeholder carries
                        // the key and the mark that it stands for no text.
                        c.insertText(QString(QChar(empty_field_char)), field_format(key, true));
                        break;
                    }
                    QString shown;
                    struct span {
                        int start, len, key, raw;
                        bool empty;
                    };
                    std::vector<span> raws;
                    append_visible(shown, raws, p.visible, utf8);
                    // The blanks' places were counted from the start of shown, so the caret's
                    // place before the insertion is needed to find them in the document.
                    int start = c.position();
                    c.insertText(shown, field_format(key, false));
                    for (const span& s : raws) {
                        // A cursor of its own sets the formats, while c stays behind the inserted
                        // text for the next piece.
                        QTextCursor r(document());
                        r.setPosition(start + s.start);
                        r.setPosition(start + s.start + 1, QTextCursor::KeepAnchor);
                        r.mergeCharFormat(raw_format(s.raw));
                    }
                    break;
                }
                case hyper_piece::kind::line_end:
                    // insertBlock leaves c in the new block. The block before it gets the ending
                    // of this piece, and the new one gets the ending of the line that was split.
                    c.insertBlock();
                    c.block().previous().setUserState(p.cr ? 1 : 0);
                    c.block().setUserState(tail_state);
                    break;
            }
        }
    }

    // Appends at the end as the opening reads a text, markers that open no complete field shown
    // and kept; the caret and the view stay, and no undo step is kept for it.
    void append_bytes(std::string_view bytes) {
        auto pieces = split_hypertext(bytes, fields_, marker_rule::lenient);
        if (!pieces || pieces->empty()) return;
        // A caret at the end would move along with the text, and the view with it.
        const QTextCursor caret = textCursor();
        // Appending moves no earlier character, so the two places can be restored as plain
        // numbers.
        const int anchor = caret.anchor(), position = caret.position();
        const int top = verticalScrollBar()->value();
        QTextCursor c(document());
        c.movePosition(QTextCursor::End);
        // This drops all earlier undo steps too, not just the one for the appended text.
        document()->setUndoRedoEnabled(false);
        c.beginEditBlock();
        // An empty format keeps the new text out of a field that ends the document.
        insert_pieces(c, *pieces, valid_utf8(bytes), QTextCharFormat());
        c.endEditBlock();
        document()->setUndoRedoEnabled(true);
        if (textCursor().anchor() != anchor || textCursor().position() != position) {
            QTextCursor back(document());
            // First the anchor, then the caret: a selection made backwards keeps its direction.
            back.setPosition(anchor);
            back.setPosition(position, QTextCursor::KeepAnchor);
            setTextCursor(back);
        }
        verticalScrollBar()->setValue(top);
    }

    // The whole text replaced as at the opening, its undo steps gone with the text it had.
    void replace_bytes(std::string_view bytes) {
        // Goes before load, which hands out new keys. The old hidden parts may be dropped here
        // because load also clears the undo history that could bring their fields back.
        hidden_.assign(1, std::string());
        load(bytes);
    }

    // Applies f to each fragment of [from, to), as part of the caller's edit block.
    template <class Change>
    void each_fragment(QTextCursor& c, int from, int to, Change change) {
        // The fragments are copied first, because changing the document while walking its blocks
        // would spoil the walk.
        std::vector<fragment> all;
        for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() < to; b = b.next())
            for (fragment& f : fragments(b)) all.push_back(std::move(f));
        // Back to front: a change of length leaves the earlier positions as they were.
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            // Cuts the fragment to the range. For [5, 12) and a fragment of 4 characters at 3, the
            // part is [5, 7), and its text starts at index 2.
            int s = std::max(from, it->pos), e = std::min(to, it->pos + it->len);
            if (s >= e) continue;
            c.setPosition(s);
            c.setPosition(e, QTextCursor::KeepAnchor);
            change(c, *it, it->text.mid(s - it->pos, e - s));
        }
    }

    bool change_case(bool upper) {
        if (refuse_read_only()) return false;
        QTextCursor sel = textCursor();
        // No selection counts as done, so the answer is false for a read-only text alone.
        if (!sel.hasSelection()) return true;
        int from = sel.selectionStart(), to = sel.selectionEnd();
        QTextCursor c(document());
        c.beginEditBlock();
        each_fragment(c, from, to, [&](QTextCursor& at, const fragment& f, const QString& part) {
            // These characters stand for a byte or for nothing, and new text in their place would
            // lose that.
            if (f.raw || f.empty) return;
            QString changed = upper ? part.toUpper() : part.toLower();
            // Inserting over the selection in the fragment's own format keeps the field. The text
            // may grow, as "ß" gives "SS". Parts that stay the same are left alone and add nothing
            // to the undo step.
            if (changed != part) at.insertText(changed, f.format);
        });
        c.endEditBlock();
        return true;
    }

    bool remove_field_at_caret() {
        QTextCursor caret = textCursor();
        int pos = caret.position();
        int key = key_at(pos);
        if (!key) return false;
        // The program is asked first. Any answer other than 0 keeps the field; no answer, or 0,
        // lets it go.
        result kept = detail::send_guarded(id_, user_event(editor_event::field_delete, hidden_of(key)));
        if (kept && *kept != 0) return false;
        // The handler may have destroyed the window, and the document must not be touched after
        // that.
        if (!alive()) return false;
        auto [start, end] = field_range(pos, key);
        QTextCursor c(document());
        c.beginEditBlock();
        each_fragment(c, start, end, [&](QTextCursor& at, const fragment& f, const QString&) {
            // The placeholder stands for no text, so it goes with its field. Visible text stays in
            // the document as plain text.
            if (f.empty) {
                at.removeSelectedText();
                return;
            }
            // Setting the format, instead of merging, is what takes the key away. A control byte
            // gets its raw format anew, or its blank would be stored as a space.
            at.setCharFormat(f.raw ? raw_format(f.raw) : QTextCharFormat());
        });
        c.endEditBlock();
        return true;
    }

    static gui::event user_event(int message, const std::string& text) {
        gui::event e;
        e.kind = event_kind::user;
        e.message = message;
        e.text = text;
        return e;
    }

    // ---- status strip

    void show_strip(bool shown) {
        status_->setVisible(shown);
        // The strip lies over the editor's top edge, and a margin of the same height moves the
        // text below it. Hidden, it gives a margin of 0.
        int h = shown ? status_->sizeHint().height() : 0;
        setViewportMargins(0, h, 0, 0);
        status_->setGeometry(0, 0, width(), h);
        if (shown) caret_moved();
    }
    // isHidden tells whether the strip itself was switched off. isVisible would also be false
    // while the whole window is not shown yet.
    bool strip_shown() const { return !status_->isHidden(); }

    // ---- find

    QString last_find;
    bool last_case = false;
    // The boxes delete themselves when closed. These pointers then turn null, which tells the open
    // calls to make a new one.
    QPointer<QDialog> find_box, replace_box;

    bool find(const QString& what, bool match_case, bool wrap_message = true) {
        // Remembered before the search, so a text that was not found is still offered by the next
        // box and by Find Next.
        last_find = what;
        last_case = match_case;
        if (what.isEmpty()) return false;
        QTextDocument::FindFlags flags;
        if (match_case) flags |= QTextDocument::FindCaseSensitively;
        // Searches forward from the end of the selection, so repeating the call moves on from the
        // match it selected before. It does not start again at the top.
        QTextCursor found = document()->find(what, textCursor(), flags);
        if (found.isNull()) {
            if (wrap_message)
                message_box("Cannot find \"" + encode(what, true) + "\"", "Find", box_icon::information, box_buttons::ok, id_);
            return false;
        }
        setTextCursor(found);
        return true;
    }

    int replace_all(const QString& what, const std::string& with, bool match_case) {
        if (refuse_read_only() || what.isEmpty()) return 0;
        QTextDocument::FindFlags flags;
        if (match_case) flags |= QTextDocument::FindCaseSensitively;
        int n = 0;
        QTextCursor at(document());
        QTextCursor all(document());
        // An outer edit block holds the blocks of the single insertions, so one undo takes back
        // all the replacements.
        all.beginEditBlock();
        for (;;) {
            QTextCursor found = document()->find(what, at, flags);
            if (found.isNull()) break;
            // A replacement that insert_at refuses would be refused at every match, so the loop
            // ends after one message.
            if (!insert_at(found, with)) break;
            // Goes on behind the inserted text, which is therefore not searched. Replacing "a" by
            // "aa" in "aaa" stops after 3 and gives six letters.
            at = textCursor();
            ++n;
        }
        all.endEditBlock();
        return n;
    }

protected:
    void keyPressEvent(QKeyEvent* ke) override {
        if (detail::offer_help_key(id_, ke)) {
            ke->accept();
            return;
        }
        // The handler runs before the editor acts on the key. It may destroy the window, so alive
        // is asked before this object is used further.
        const bool handled = detail::offer_keydown(id_, ke);
        if (!alive()) return;
        int ch = detail::typed_char(ke);
        // Keys stay with the editor: a key it ignores would otherwise reach the frame, which
        // takes the focus away to the view.
        ke->accept();
        if (ch == 0) {
            // A key that types no character, such as an arrow, does its usual work unless the
            // handler took it. For a character the second question, offer_character, decides
            // instead.
            if (!handled) QPlainTextEdit::keyPressEvent(ke);
            // Accepted again, as the base class may have set the event to ignored.
            ke->accept();
            return;
        }
        if (detail::offer_character(id_, ch, ke) || !alive()) return;
        switch (ch) {
            // Ctrl with a letter arrives as its control code: 'U' - '@' is 85 - 64 = 21. These
            // three are caught here so that the toolkit does not take them for keys of its own.
            case 'U' - '@': change_case(true); return;
            case 'O' - '@': change_case(false); return;
            case 'Y' - '@': delete_line(); return;
            default: break;
        }
        QPlainTextEdit::keyPressEvent(ke);
        ke->accept();
    }
    void keyReleaseEvent(QKeyEvent* ke) override {
        ke->accept();
        if (detail::offer_keyup(id_, ke)) return;
        if (alive()) QPlainTextEdit::keyReleaseEvent(ke);
        ke->accept();
    }
    void mousePressEvent(QMouseEvent* me) override {
        if (!detail::offer_mouse(id_, event_kind::mousedown, me)) QPlainTextEdit::mousePressEvent(me);
    }
    void mouseMoveEvent(QMouseEvent* me) override {
        bool handled = detail::offer_mouse(id_, event_kind::mousemove, me);
        if (!alive()) return;
        int code = window_cursor(id_);
        // The arrow counts as no special wish, and text shows the usual I-beam. The cursor is set
        // on the viewport, which is the part under the mouse.
        viewport()->setCursor(code == arrow_cursor ? QCursor(Qt::IBeamCursor) : detail::cursor_of(code));
        if (!handled) QPlainTextEdit::mouseMoveEvent(me);
    }
    void mouseReleaseEvent(QMouseEvent* me) override {
        bool handled = detail::offer_mouse(id_, event_kind::mouseup, me);
        if (!alive()) return;
        // A left release reaches the base class even when handled, so that a selection begun by
        // dragging ends there.
        if (!handled || me->button() == Qt::LeftButton) QPlainTextEdit::mouseReleaseEvent(me);
    }
    void mouseDoubleClickEvent(QMouseEvent* me) override {
        if (detail::offer_mouse(id_, event_kind::mousedbl, me) || !alive()) return;
        // With Shift held, a double click in a field falls through to the toolkit and selects the
        // word.
        if (fields_ && me->button() == Qt::LeftButton && !(me->modifiers() & Qt::ShiftModifier)) {
            QTextCursor at = cursorForPosition(me->position().toPoint());
            if (int key = key_at(at.position())) {
                // The caret is put into the field before the program hears of it, so that the
                // calls working at the caret find this field.
                setTextCursor(at);
                // Nothing of the editor is used after this call, since the handler may close the
                // window.
                detail::deliver(id_, user_event(editor_event::field_double_click, hidden_of(key)));
                return;
            }
        }
        QPlainTextEdit::mouseDoubleClickEvent(me);
    }
    void wheelEvent(QWheelEvent* we) override {
        if (!detail::offer_wheel(id_, we) && alive()) QPlainTextEdit::wheelEvent(we);
    }
    void focusInEvent(QFocusEvent* fe) override {
        QPlainTextEdit::focusInEvent(fe);
        // Told last, after the toolkit has finished with the event.
        detail::offer_focus(id_, true);
    }
    void focusOutEvent(QFocusEvent* fe) override {
        QPlainTextEdit::focusOutEvent(fe);
        detail::offer_focus(id_, false);
    }
    void resizeEvent(QResizeEvent* re) override {
        QPlainTextEdit::resizeEvent(re);
        if (strip_shown()) status_->setGeometry(0, 0, width(), status_->sizeHint().height());
        // The size reported is that of the text area, without the strip and the scroll bars.
        detail::offer_size(id_, viewport()->width(), viewport()->height());
    }
    // Copies keep the fields: markers and hidden parts go with the visible text.
    QMimeData* createMimeDataFromSelection() const override {
        auto* data = new QMimeData;
        QTextCursor c = textCursor();
        // Positions need the table of line starts, which grows as it is asked. The text itself is
        // not changed, so casting const away is harmless to the caller.
        auto* self = const_cast<editor_widget*>(this);
        int from = self->position_of(c.selectionStart()), to = self->position_of(c.selectionEnd());
        std::string bytes = self->text_range(from, to);
        // The clipboard holds Unicode text, so the stored bytes are decoded first.
        // insertFromMimeData turns them into UTF-8 again.
        data->setText(detail::to_display_text(bytes));
        return data;
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (!source || !source->hasText() || isReadOnly()) return;
        QByteArray b = source->text().toUtf8();
        // Goes through insert_at, so pasted markers become fields again and an incomplete field is
        // refused with a message.
        insert_at(textCursor(), std::string_view(b.constData(), static_cast<std::size_t>(b.size())));
    }

public:
    std::string text_range(int from, int to) {
        // from and to are 1-based, and to is not included: 3 and 5 give the third and fourth
        // bytes. A start below 1 is moved to 1.
        from = std::max(from, 1);
        if (to <= from) return {};
        // Without edits the original bytes answer directly and no line is counted. The minimum
        // keeps substr from throwing when from lies past the end.
        if (!edited_) return original_.substr(std::min<std::size_t>(original_.size(), static_cast<std::size_t>(from - 1)),
                                              static_cast<std::size_t>(to - from));
        // docpos_of also fills the table as far as this block, which the lookup in prefix_ below
        // relies on.
        int first = document()->findBlock(docpos_of(from)).blockNumber();
        QTextBlock b = document()->findBlockByNumber(first);
        long long base = prefix_[static_cast<std::size_t>(first)];
        std::string out;
        // Collects whole lines until they reach to, and cuts the ends afterwards. With from = 8
        // and a line starting after 6 bytes, skip is 8 - 1 - 6 = 1.
        for (; b.isValid() && base + static_cast<long long>(out.size()) < to; b = b.next()) {
            out += block_bytes(b);
            out += line_end(b);
        }
        std::size_t skip = static_cast<std::size_t>(from - 1 - base);
        if (skip >= out.size()) return {};
        return out.substr(skip, static_cast<std::size_t>(to - from));
    }

    bool delete_line() {
        if (refuse_read_only()) return false;
        QTextCursor c = textCursor();
        c.movePosition(QTextCursor::StartOfBlock);
        // Selecting up to the next line's start takes the line break along. On the last line there
        // is no next one and the move fails.
        if (!c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor)) {
            c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            // The last line takes the line break before it along.
            if (c.block().previous().isValid()) {
                int end = c.position();
                // The previous block's length counts its separator, so this is the place just
                // before the break.
                c.setPosition(c.block().previous().position() + c.block().previous().length() - 1);
                c.setPosition(end, QTextCursor::KeepAnchor);
            }
        }
        c.removeSelectedText();
        setTextCursor(c);
        return true;
    }

private:
    window_id id_;
    bool fields_;
    // How the text as a whole was read, and so how it is written back. Set by load and not changed
    // by edits.
    bool utf8_ = true;
    bool default_cr_ = false;
    // Once set it stays until the next load, even if undo brings back the old text; text() then
    // goes on building from the blocks.
    bool edited_ = false;
    bool loading_ = false;
    std::string original_;
    // Indexed by field key. Entries of deleted fields stay, because an undo can show their keys
    // again.
    std::vector<std::string> hidden_;
    // Holds at least the 0 for the first block at all times, so back() can be used without a
    // check.
    std::vector<long long> prefix_{0};
    QLabel* status_ = nullptr;
};

editor_widget* editor_of(window_id w) {
    // Gives null for a closed window as well as for one of another kind. A closed window's widget
    // may still be in the map for a while, so the window is checked first.
    if (!is_window(w)) return nullptr;
    auto it = editors().find(w);
    return it == editors().end() ? nullptr : it->second;
}

// The editor's own Find and Replace dialogs: small modeless boxes over the editor.
QDialog* make_find_box(editor_widget* ed, bool replace) {
    auto* box = new QDialog(ed->window());
    // Closing frees the box, so nothing outside may keep a plain pointer to it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    auto* grid = new QGridLayout(box);
    auto* what = new QLineEdit(ed->last_find, box);
    what->setObjectName(QStringLiteral("find_what"));
    grid->addWidget(new QLabel(QStringLiteral("Find what:"), box), 0, 0);
    grid->addWidget(what, 0, 1);
    QLineEdit* with = nullptr;
    if (replace) {
        with = new QLineEdit(box);
        with->setObjectName(QStringLiteral("replace_with"));
        grid->addWidget(new QLabel(QStringLiteral("Replace with:"), box), 1, 0);
        grid->addWidget(with, 1, 1);
    }
    auto* match = new QCheckBox(QStringLiteral("Match case"), box);
    match->setChecked(ed->last_case);
    grid->addWidget(match, 2, 0, 1, 2);
    auto* next = new QPushButton(QStringLiteral("Find Next"), box);
    next->setDefault(true);
    grid->addWidget(next, 0, 2);
    // The handlers keep the id and look the editor up at each click. The box hangs on the
    // top-level window and can outlast the editor, so a stored pointer could dangle.
    window_id id = ed->id();
    QObject::connect(next, &QPushButton::clicked, box, [id, what, match] {
        if (editor_widget* e = editor_of(id)) e->find(what->text(), match->isChecked());
    });
    if (replace) {
        auto* one = new QPushButton(QStringLiteral("Replace"), box);
        auto* all = new QPushButton(QStringLiteral("Replace All"), box);
        grid->addWidget(one, 1, 2);
        grid->addWidget(all, 2, 2);
        QObject::connect(one, &QPushButton::clicked, box, [id, what, with, match] {
            editor_widget* e = editor_of(id);
            if (!e) return;
            QTextCursor c = e->textCursor();
            Qt::CaseSensitivity cs = match->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
            // Replaces when the selection is the searched text, then looks for the next match. In
            // "cat cat" with the caret at the start, the first click just selects the first "cat";
            // the second replaces it and selects the other.
            if (c.hasSelection() && c.selectedText().compare(what->text(), cs) == 0 && !e->refuse_read_only()) {
                QByteArray b = with->text().toUtf8();
                e->insert_at(c, std::string_view(b.constData(), static_cast<std::size_t>(b.size())));
            }
            e->find(what->text(), match->isChecked());
        });
        QObject::connect(all, &QPushButton::clicked, box, [id, what, with, match] {
            editor_widget* e = editor_of(id);
            if (!e) return;
            QByteArray b = with->text().toUtf8();
            e->replace_all(what->text(), std::string(b.constData(), static_cast<std::size_t>(b.size())), match->isChecked());
        });
    }
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), box);
    grid->addWidget(cancel, 3, 2);
    QObject::connect(cancel, &QPushButton::clicked, box, &QDialog::close);
    return box;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Public calls

window_id create_text_editor(const editor_details& d) {
    window_spec desc;
    desc.kind = window_kind::child;
    desc.parent = d.parent;
    desc.title = d.title;
    desc.rect = d.rect;
    // An editor without a parent starts hidden whatever the details say, and it has no caption
    // either.
    desc.visible = d.visible && d.parent != no_window;
    desc.on_event = d.on_event;
    desc.captioned = d.captioned && d.parent != no_window;
    window_id id = detail::create_window_with(
        desc, [&d](window_id w, QWidget* parent) -> QWidget* { return new editor_widget(w, parent, d); });
    set_window_title(id, d.title);
    if (editor_widget* ed = editor_of(id)) {
        ed->load(d.text);
        // A caret position is a byte position in the text, so it can be set only after that text
        // is loaded.
        set_editor_caret(id, d.caret);
        ed->document()->setModified(false);
    }
    return id;
}

bool is_text_editor(window_id w) { return editor_of(w) != nullptr; }

std::string editor_text(window_id w) {
    editor_widget* ed = editor_of(w);
    return ed ? ed->text() : std::string();
}

std::string editor_text_range(window_id w, int from, int to) {
    editor_widget* ed = editor_of(w);
    return ed ? ed->text_range(from, to) : std::string();
}

int editor_length(window_id w) {
    editor_widget* ed = editor_of(w);
    // Markers, hidden parts and line ends are counted too, so this is the length of editor_text
    // and can exceed what is seen.
    return ed ? static_cast<int>(ed->total_bytes()) : 0;
}

int editor_line_count(window_id w) {
    editor_widget* ed = editor_of(w);
    // Counts lines as shown: a long line cut into parts counts once for each part.
    return ed ? ed->document()->blockCount() : 0;
}

int editor_caret(window_id w) {
    editor_widget* ed = editor_of(w);
    // Positions start at 1, so 0 tells that there is no editor.
    return ed ? ed->position_of(ed->textCursor().position()) : 0;
}

line_column editor_caret_line_column(window_id w) {
    editor_widget* ed = editor_of(w);
    if (!ed) return {};
    QTextCursor c = ed->textCursor();
    // The column counts UTF-16 units of the shown text and not bytes, so it differs from the byte
    // position after any "é" or field.
    return {c.blockNumber() + 1, c.positionInBlock() + 1};
}

text_span editor_selection(window_id w) {
    editor_widget* ed = editor_of(w);
    if (!ed) return {};
    QTextCursor c = ed->textCursor();
    if (!c.hasSelection()) return {};
    // Given in text order, whichever way the selection was made.
    return {ed->position_of(c.selectionStart()), ed->position_of(c.selectionEnd())};
}

void set_editor_selection(window_id w, int start, int end) {
    editor_widget* ed = editor_of(w);
    if (!ed) return;
    QTextCursor c = ed->textCursor();
    c.setPosition(ed->docpos_of(start));
    // The caret ends up at end. An end before start selects backwards.
    c.setPosition(ed->docpos_of(end), QTextCursor::KeepAnchor);
    ed->setTextCursor(c);
}

void set_editor_caret(window_id w, int position) {
    editor_widget* ed = editor_of(w);
    if (!ed) return;
    QTextCursor c = ed->textCursor();
    c.setPosition(ed->docpos_of(position));
    ed->setTextCursor(c);
}

void editor_caret_left(window_id w) {
    if (editor_widget* ed = editor_of(w)) ed->moveCursor(QTextCursor::PreviousCharacter);
}

void editor_caret_to_end(window_id w) {
    if (editor_widget* ed = editor_of(w)) {
        ed->moveCursor(QTextCursor::End);
        ed->ensureCursorVisible();
    }
}

void show_editor_caret(window_id w) {
    if (editor_widget* ed = editor_of(w)) ed->ensureCursorVisible();
}

bool select_editor_word(window_id w) {
    editor_widget* ed = editor_of(w);
    if (!ed) return false;
    QTextCursor c = ed->textCursor();
    c.select(QTextCursor::WordUnderCursor);
    // A selection of nothing but blanks is no word. The editor's own selection is replaced after
    // this check, so a false answer leaves it as it was.
    if (!c.hasSelection() || c.selectedText().trimmed().isEmpty()) return false;
    ed->setTextCursor(c);
    return true;
}

bool editor_insert(window_id w, int position, std::string_view text) {
    return editor_replace(w, position, position, text);
}

bool editor_replace(window_id w, int start, int end, std::string_view text) {
    editor_widget* ed = editor_of(w);
    if (!ed || ed->refuse_read_only()) return false;
    // A cursor of its own marks the range, so the user's caret stays in place if the insertion is
    // refused. After a success insert_at puts the caret behind the new text.
    QTextCursor c(ed->document());
    c.setPosition(ed->docpos_of(start));
    c.setPosition(ed->docpos_of(end), QTextCursor::KeepAnchor);
    return ed->insert_at(c, text);
}

void set_editor_text(window_id w, std::string_view text) {
    // The program may do this to a read-only editor too, as that state guards against edits and
    // not against new contents.
    if (editor_widget* ed = editor_of(w)) ed->replace_bytes(text);
}

void editor_append(window_id w, std::string_view text) {
    if (editor_widget* ed = editor_of(w)) ed->append_bytes(text);
}

bool editor_cut(window_id w) {
    editor_widget* ed = editor_of(w);
    if (!ed || ed->refuse_read_only()) return false;
    // Cutting takes its clipboard text from createMimeDataFromSelection, so fields go along with
    // their hidden parts.
    ed->cut();
    return true;
}

void editor_copy(window_id w) {
    if (editor_widget* ed = editor_of(w)) ed->copy();
}

bool editor_paste(window_id w) {
    editor_widget* ed = editor_of(w);
    if (!ed || ed->refuse_read_only()) return false;
    // The widget calls insertFromMimeData, where insert_at can still refuse the text. True
    // therefore means that the paste was tried.
    ed->paste();
    return true;
}

bool editor_delete(window_id w) {
    editor_widget* ed = editor_of(w);
    if (!ed || ed->refuse_read_only()) return false;
    QTextCursor c = ed->textCursor();
    // Without a selection the character right of the caret goes. At the end of the text the move
    // fails, and nothing is removed.
    if (!c.hasSelection()) c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    ed->setTextCursor(c);
    return true;
}

bool editor_upper_case(window_id w) {
    editor_widget* ed = editor_of(w);
    return ed && ed->change_case(true);
}

bool editor_lower_case(window_id w) {
    editor_widget* ed = editor_of(w);
    return ed && ed->change_case(false);
}

bool editor_delete_line(window_id w) {
    editor_widget* ed = editor_of(w);
    return ed && ed->delete_line();
}

bool editor_can_undo(window_id w) {
    editor_widget* ed = editor_of(w);
    return ed && ed->document()->isUndoAvailable();
}

bool editor_can_redo(window_id w) {
    editor_widget* ed = editor_of(w);
    return ed && ed->document()->isRedoAvailable();
}

bool editor_undo(window_id w) {
    editor_widget* ed = editor_of(w);
    // Asks for read-only first, so the user gets the message even when there is nothing to undo.
    if (!ed || ed->refuse_read_only() || !ed->document()->isUndoAvailable()) return false;
    ed->undo();
    return true;
}

bool editor_redo(window_id w) {
    editor_widget* ed = editor_of(w);
    if (!ed || ed->refuse_read_only() || !ed->document()->isRedoAvailable()) return false;
    ed->redo();
    return true;
}

bool editor_modified(window_id w) {
    editor_widget* ed = editor_of(w);
    return ed && ed->document()->isModified();
}

void set_editor_modified(window_id w, bool modified) {
    // Changes the toolkit's flag alone. edited_ is separate, so clearing the flag after a save
    // does not make text() return the old bytes.
    if (editor_widget* ed = editor_of(w)) ed->document()->setModified(modified);
}

bool editor_read_only(window_id w) {
    editor_widget* ed = editor_of(w);
    return ed && ed->isReadOnly();
}

bool make_editor_field(window_id w, std::string_view hidden) {
    editor_widget* ed = editor_of(w);
    if (!ed || !ed->fields()) return false;
    if (ed->refuse_read_only()) return false;
    // The hidden part is written into the line as it is, so a line end in it would break the line
    // in two when the text is read again.
    if (hidden.find_first_of(std::string_view("\x0b\x0e\x0f\n\r", 5)) != std::string_view::npos) return false;
    QTextCursor c = ed->textCursor();
    int from = c.selectionStart(), to = c.selectionEnd();
    // A field is stored within one line, so the selection has to be non-empty and lie in a single
    // block.
    if (from == to || ed->document()->findBlock(from) != ed->document()->findBlock(to)) return false;
    for (const fragment& f : ed->fragments(ed->document()->findBlock(from))) {
        // Fragments that merely touch the selection at an edge do not count.
        if (f.pos + f.len <= from || f.pos >= to) continue;
        // Fields do not nest, and a loose marker inside the visible text would be taken for one of
        // the field's own when read back.
        if (f.key || f.raw - 1 == field_open || f.raw - 1 == field_separator || f.raw - 1 == field_close) return false;
    }
    // The key is made after all checks, so a refused call adds nothing to the table. Merging keeps
    // the bytes of blanks in the selection.
    c.mergeCharFormat(ed->field_format(ed->new_key(hidden), false));
    return true;
}

bool delete_editor_field(window_id w) {
    editor_widget* ed = editor_of(w);
    // Looks for a field before asking about read-only, so there is no message where there is
    // nothing to delete.
    if (!ed || !ed->fields() || !ed->key_at(ed->textCursor().position())) return false;
    if (ed->refuse_read_only()) return false;
    return ed->remove_field_at_caret();
}

std::optional<editor_field> editor_field_at(window_id w, int position) {
    editor_widget* ed = editor_of(w);
    if (!ed) return std::nullopt;
    int docpos = ed->docpos_of(position);
    int key = ed->key_at(docpos);
    if (!key) return std::nullopt;
    auto [start, end] = ed->field_range(docpos, key);
    editor_field f;
    f.start = ed->position_of(start);
    f.hidden = ed->hidden_of(key);
    // The visible text is put together from all fragments of the stretch, as control bytes in it
    // make fragments of their own.
    for (const fragment& g : ed->fragments(ed->document()->findBlock(start)))
        if (g.key == key && g.pos >= start && g.pos < end) f.visible += ed->bytes_of(g);
    // The hidden part is not included: with start 10 and three visible bytes, end is 14.
    f.end = f.start + 1 + static_cast<int>(f.visible.size());
    return f;
}

int editor_position_at(window_id w, screen_point p) {
    editor_widget* ed = editor_of(w);
    return ed ? ed->position_of(ed->cursorForPosition(QPoint(p.x, p.y)).position()) : 0;
}

int editor_line_height(window_id w) {
    editor_widget* ed = editor_of(w);
    return ed ? ed->fontMetrics().lineSpacing() : 0;
}

void show_editor_status_strip(window_id w, bool shown) {
    if (editor_widget* ed = editor_of(w)) ed->show_strip(shown);
}

bool editor_status_strip_shown(window_id w) {
    editor_widget* ed = editor_of(w);
    return ed && ed->strip_shown();
}

void set_editor_highlighting(window_id, int) {}

void open_editor_find(window_id w) {
    editor_widget* ed = editor_of(w);
    if (!ed) return;
    // A box still open is shown again with what was typed in it; a closed one has become null and
    // is made afresh.
    if (!ed->find_box) ed->find_box = make_find_box(ed, false);
    ed->find_box->show();
    ed->find_box->raise();
}

void open_editor_replace(window_id w) {
    editor_widget* ed = editor_of(w);
    if (!ed || ed->refuse_read_only()) return;
    if (!ed->replace_box) ed->replace_box = make_find_box(ed, true);
    ed->replace_box->show();
    ed->replace_box->raise();
}

bool editor_find_next(window_id w) {
    editor_widget* ed = editor_of(w);
    if (!ed) return false;
    // With nothing searched for yet, the box is opened to ask, and the answer is false because no
    // match was selected.
    if (ed->last_find.isEmpty()) {
        open_editor_find(w);
        return false;
    }
    return ed->find(ed->last_find, ed->last_case);
}

bool editor_find(window_id w, const std::string& what, bool match_case) {
    editor_widget* ed = editor_of(w);
    return ed && ed->find(detail::to_display_text(what), match_case);
}

int editor_replace_all(window_id w, const std::string& what, const std::string& with, bool match_case) {
    // The searched text is decoded to compare with what is shown. The replacement stays as bytes,
    // because insert_at reads fields from it.
    editor_widget* ed = editor_of(w);
    return ed ? ed->replace_all(detail::to_display_text(what), with, match_case) : 0;
}

}  // namespace mdr::gui
