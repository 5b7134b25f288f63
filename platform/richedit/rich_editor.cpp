// The rich editor on the toolkit's rich-text widget. Everything that enters or leaves it as
// rich text (streams, the clipboard, drag and drop) goes through our RTF reader and writer,
// never the toolkit's HTML; positions are the document's own (a paragraph break and a
// picture count one each), full-width ints.
//
// [SECTION] Widget   [SECTION] Public calls
#include "platform/richedit/rich_editor.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextList>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/gui/clipboard.h"
#include "platform/gui/editor_events.h"
#include "platform/gui/long_lines.h"
#include "platform/gui/message_box.h"
#include "platform/gui/widget_registry.h"
#include "platform/richedit/rich_document.h"

namespace mdr::richedit {

namespace {

// The types rich text travels under, the first one preferred.
const char* const rtf_types[] = {"text/rtf", "application/rtf", "text/richtext"};

// A document's text size as RTF sets it when it says nothing (12 points).
constexpr double default_points = 12.0;

// The size is passed along, so the view need not end in a zero byte; bytes that are not valid
// UTF-8 come out as replacement characters.
QString to_q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Built from pointer and size, so a zero character inside the text does not end the string early.
std::string from_q(QStringView s) {
    QByteArray b = s.toUtf8();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// Shown text as the calls give it: paragraph and line breaks as "\n" (also where a table's
// cells meet), pictures left out.
std::string plain_of(QString text) {
    // The document keeps its breaks as single special characters, so each swap here is one for
    // one; only the removal of pictures further down makes the text shorter than the stretch it
    // came from.
    text.replace(QChar(QChar::ParagraphSeparator), QChar(u'\n'));
    text.replace(QChar(0xFDD0), QChar(u'\n'));  // a table or a cell begins
    text.replace(QChar(0xFDD1), QChar(u'\n'));  // a table ends
    text.replace(QChar(QChar::LineSeparator), QChar(u'\n'));
    text.remove(QChar(QChar::ObjectReplacementCharacter));
    return from_q(text);
}

// Text to insert: "\r\n" and a lone "\r" start a paragraph as "\n" does.
QString insertable(std::string_view utf8) {
    QString t = to_q(utf8);
    // The pair goes first: were a lone "\r" replaced before it, "a\r\nb" would become "a\n\nb" and
    // gain an empty paragraph.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar(u'\r'), QChar(u'\n'));
    return t;
}

// The format of a character without what makes it a picture.
QTextCharFormat text_only(QTextCharFormat f) {
    // Text typed beside or over a picture would otherwise inherit the picture's object type and
    // its stored bytes.
    if (!f.isImageFormat()) return f;
    f.setObjectType(QTextFormat::NoObject);
    f.clearProperty(QTextFormat::ImageName);
    f.clearProperty(QTextFormat::ImageWidth);
    f.clearProperty(QTextFormat::ImageHeight);
    // Relies on the ids from picture_bytes to picture_height_goal being consecutive (left_twips +
    // 4 to + 9). The ones cleared after this loop lie outside that range and have to be named. The
    // charset and the field properties are not touched, so text put in place of a picture keeps
    // them.
    for (int id = detail::property::picture_bytes; id <= detail::property::picture_height_goal; ++id) f.clearProperty(id);
    for (int id : {detail::property::carried, detail::property::carried_shown, detail::property::picture_scale_x,
                   detail::property::picture_scale_y})
        f.clearProperty(id);
    return f;
}

// What the reader could not take of a paste or a drop, told once the event is over (never
// inside a drag).
void report_later(std::vector<std::string> warnings) {
    if (warnings.empty()) return;
    std::string text = "Only part of the rich text came in:";
    for (const std::string& w : warnings) text += "\n" + w;
    // The lambda holds its own copy of the text, since the warnings are gone by the time the
    // posted call runs.
    gui::post_call([text] { gui::message_box(text, "Richtext", gui::box_icon::warning, gui::box_buttons::ok); });
}

// ---------------------------------------------------------------- [SECTION] Widget

class rich_widget;
std::unordered_map<window_id, rich_widget*>& editors() {
    // A function-local static is built on first use, so there is no start-up order to mind between
    // this map and its users.
    static std::unordered_map<window_id, rich_widget*> e;
    return e;
}

// The editor widget behind a window id. Input events are offered to the program's handlers through
// gui::detail first, and reach the toolkit only when not taken. A handler may destroy the window
// while it runs, so alive() is tested before the toolkit's own handling follows. Code that changes
// or reads the selection goes through current() and place(), which hide whether a batch of edits
// is open.
class rich_widget final : public QTextEdit {
public:
    rich_widget(window_id id, QWidget* parent, const rich_details& d) : QTextEdit(parent), id_(id) {
        // Registered under its id at once, so editor_of can find the widget as soon as it exists.
        editors()[id] = this;
        setFrameShape(QFrame::NoFrame);
        setAcceptRichText(false);  // rich text comes in through our own reader only
        setContextMenuPolicy(Qt::NoContextMenu);  // the program shows its own
        setMouseTracking(true);
        viewport()->setMouseTracking(true);
        setReadOnly(d.read_only);
        setLineWrapMode(d.word_wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
        if (d.background) set_background(*d.background);
        QFont f = font();
        f.setPointSizeF(default_points);
        setFont(f);
        // The document's default font is set as well as the widget's: load() copies it to the next
        // document, and format_of() falls back on it where a character names no font or size.
        document()->setDefaultFont(f);
    }
    ~rich_widget() override {
        // The entry goes only while it still points to this widget; one that another widget has
        // taken over under the same id stays.
        auto it = editors().find(id_);
        if (it != editors().end() && it->second == this) editors().erase(it);
    }

    // False once a handler destroyed the window; the widget itself goes a little later.
    bool alive() const { return gui::is_window(id_); }
    detail::show_scale scale() const { return {logicalDpiX() > 0 ? static_cast<double>(logicalDpiX()) : 96.0}; }
    // The toolkit's count includes the break that ends the last paragraph, so an empty document
    // counts 1 and has length 0. This is also the highest position a cursor can take.
    int length() const { return document()->characterCount() - 1; }

    void set_background(gui::colour c) {
        QPalette p = palette();
        p.setColor(QPalette::Base, QColor(gui::red_of(c), gui::green_of(c), gui::blue_of(c)));
        setPalette(p);
    }

    // The edit block that begin_rich_edits opened, how deep the calls nest, and the selection
    // meanwhile: the widget's own cursor would be shown (its line shaped) after every edit.
    QTextCursor batch;
    // Holds the selection only while batch_depth is above 0; outside a batch it is a null cursor
    // and the widget's own cursor counts.
    QTextCursor batch_selection;
    int batch_depth = 0;

    // A copy either way: moving the returned cursor changes no selection until it is handed to
    // place().
    QTextCursor current() const { return batch_depth ? batch_selection : textCursor(); }
    void place(const QTextCursor& c) {
        if (batch_depth)
            batch_selection = c;
        else
            setTextCursor(c);
    }
    // Before the widget's own edits: its cursor is the selection again.
    void sync() {
        // The toolkit's cut, undo, selectAll and the like act on the widget's own cursor, which is
        // stale during a batch. A caller whose edit moves that cursor somewhere new copies it back
        // to batch_selection afterwards.
        if (batch_depth) setTextCursor(batch_selection);
    }

    // The fonts, colours and header of the text that was read: what it carries names them.
    rtf_document tables;
    // The same without the header, for a part of the text.
    rtf_document part_tables() const {
        rtf_document t;
        t.fonts = tables.fonts;
        t.colours = tables.colours;
        t.default_font = tables.default_font;
        return t;
    }

    // Replaces the document by one built apart, without a layout, and handed over whole.
    void load(const rtf_document& model) {
        // Taken field by field rather than as a whole model, so the paragraphs are not held a
        // second time beside the document.
        tables = {};
        tables.fonts = model.fonts;
        tables.colours = model.colours;
        tables.default_font = model.default_font;
        tables.preamble = model.preamble;
        // A new text ends any batch of edits on the old one.
        if (batch_depth > 0) batch.endEditBlock();
        // These cursors belong to the old document and must let go of it before it is replaced.
        // With the depth at 0, an end_rich_edits that still comes for the old batch does nothing.
        batch = batch_selection = QTextCursor();
        batch_depth = 0;
        auto* doc = new QTextDocument(this);
        doc->setDefaultFont(document()->defaultFont());
        // Undo is off while the text is built and comes back on afterwards, so loading leaves no
        // step that would undo to an empty editor.
        doc->setUndoRedoEnabled(false);
        // The document is its own resource holder here, as it is the one that will be shown.
        detail::build_document(*doc, model, scale(), *doc);
        // Must come before wrap_for(), which returns at once when the mode is already
        // WrapAnywhere: without the reset, one text with a very long word would decide the
        // wrapping of the texts loaded after it.
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        wrap_for(model);
        doc->setUndoRedoEnabled(true);
        doc->setModified(false);
        // The widget's first document is its own and goes with setDocument; later ones are ours.
        QTextDocument* old = document()->parent() == this ? document() : nullptr;
        setDocument(doc);
        // Deleted from the event loop, after the widget has moved to the new document.
        if (old) old->deleteLater();
        QTextCursor c(doc);
        setTextCursor(c);
    }

    // Room for more characters in place of the selection.
    long long room() const {
        const QTextCursor c = current();
        // The selected characters do not count, as they will be replaced: with 100 characters of
        // which 30 are selected, the room is the limit less 70.
        return static_cast<long long>(rich_text_limit) - (length() - (c.selectionEnd() - c.selectionStart()));
    }

    // Puts the model in place of c's selection, as one undo step.
    void insert_model(QTextCursor c, rtf_document model) {
        const QTextCursor sel = c;
        // Cut before anything is built, with the same sum as room() but for the cursor that was
        // passed in.
        detail::truncate_model(model, rich_text_limit - (length() - (sel.selectionEnd() - sel.selectionStart())));
        QTextDocument part;
        part.setDefaultFont(document()->defaultFont());
        // The pictures are registered with the shown document, not with `part`, which is gone when
        // this method returns.
        detail::build_document(part, model, scale(), *document());
        wrap_for(model);
        // The removal and the insertions share one edit block, so a single undo brings the
        // replaced selection back.
        c.beginEditBlock();
        c.removeSelectedText();
        if (part.blockCount() <= 1) {
            // A piece of one paragraph takes the format of the paragraph it lands in.
            for (QTextBlock::iterator it = part.firstBlock().begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                if (!frag.charFormat().isImageFormat()) {
                    // The text takes the character format it was read with, while the paragraph
                    // format in `part` is dropped. The property id passed along is the mark for a
                    // paragraph shown in several.
                    gui::detail::insert_shown_text(c, frag.text(), frag.charFormat(), detail::property::continues);
                    continue;
                }
                // Neighbouring characters of equal format form one fragment, so the same picture
                // twice in a row arrives as one fragment of length 2 and needs two insertions.
                for (int k = 0; k < frag.length(); ++k) c.insertImage(frag.charFormat().toImageFormat());
            }
        } else {
            // With two or more paragraphs the fragment is inserted whole, which brings paragraph
            // formats, lists and tables along.
            c.insertFragment(QTextDocumentFragment(&part));
        }
        c.endEditBlock();
        // The cursor stands after what was inserted, so the selection ends up empty there.
        place(c);
    }

    // Puts plain text in place of c's selection in format f, as one undo step.
    void insert_plain(QTextCursor c, QString text, const QTextCharFormat& f) {
        const long long room = static_cast<long long>(rich_text_limit) - (length() - (c.selectionEnd() - c.selectionStart()));
        if (text.size() > room) {
            // The room can be zero or less when the text is already full; then nothing is kept,
            // but the selection is still removed.
            qsizetype keep = std::max<long long>(0, room);
            // Never keeps half of a surrogate pair. With room for 5 units and a pair at indexes 4
            // and 5, text[4] is the high half, so 4 units are kept.
            if (keep > 0 && text[keep - 1].isHighSurrogate()) --keep;
            text.truncate(keep);
        }
        // Tested on the text as cut, so a long word that fell past the limit does not change the
        // wrapping.
        if (gui::detail::has_long_word(text)) wrap_anywhere();
        // f may be the format of a picture that was selected or stands before the cursor.
        const QTextCharFormat typed = text_only(f);
        c.beginEditBlock();
        c.removeSelectedText();
        qsizetype from = 0;
        // One round per line, with a new paragraph between two rounds: "a\n\nb" inserts "a", a
        // paragraph, nothing, a paragraph, "b". Text without a break takes one round, and a break
        // at the end leaves an empty last paragraph.
        while (true) {
            const qsizetype lf = text.indexOf(QChar(u'\n'), from);
            gui::detail::insert_shown_text(c, text.mid(from, lf < 0 ? -1 : lf - from), typed, detail::property::continues);
            if (lf < 0) break;
            c.insertBlock();
            from = lf + 1;
        }
        c.endEditBlock();
        place(c);
    }

    // Wrapping anywhere once a text with a very long word came in (see max_wrapped_word).
    void wrap_anywhere() { setWordWrapMode(QTextOption::WrapAnywhere); }
    void wrap_for(const rtf_document& model) {
        if (wordWrapMode() == QTextOption::WrapAnywhere) return;
        // UTF-8 takes at least as many bytes as UTF-16 takes units, so the byte size rules out
        // short runs cheaply before the text is converted and scanned.
        for (const rtf_paragraph& p : model.paragraphs)
            for (const rtf_run& r : p.runs)
                if (r.text.size() > gui::detail::max_wrapped_word && gui::detail::has_long_word(to_q(r.text))) {
                    wrap_anywhere();
                    return;
                }
    }

    // The format typed text takes in place of the selection: its first character's.
    QTextCharFormat selection_format() const {
        QTextCursor c = current();
        if (!c.hasSelection()) return c.charFormat();
        QTextCursor first(document());
        // A cursor reports the format of the character before it. For a selection from 5 to 9 it
        // must stand at 6 to give the format of the character at 5.
        first.setPosition(c.selectionStart() + 1);
        return first.charFormat();
    }

    // The caller owns the result. Without a selection it is an empty object, not null.
    QMimeData* mime_of_selection() const {
        const QTextCursor c = current();
        auto* data = new QMimeData;
        if (!c.hasSelection()) return data;
        // The tables go along without the header, because carried groups name fonts and colours by
        // index and would point at the wrong entries in a table made afresh.
        std::string rtf = write_rtf(detail::document_model(*document(), c.selectionStart(), c.selectionEnd(), scale(), part_tables()));
        QByteArray bytes(rtf.data(), static_cast<qsizetype>(rtf.size()));
        // The same bytes go under each of the types, for programs that look for just one of them.
        for (const char* type : rtf_types) data->setData(QString::fromLatin1(type), bytes);
        data->setText(to_q(plain_of(c.selectedText())));
        return data;
    }

    // The one way in for paste, drop and insert_rich_text. The first rich type present wins and
    // the plain text is then not looked at, even if the reader got little out of the rich text.
    void insert_mime(const QMimeData* source) {
        if (!source || isReadOnly()) return;
        for (const char* type : rtf_types) {
            if (!source->hasFormat(QString::fromLatin1(type))) continue;
            const QByteArray bytes = source->data(QString::fromLatin1(type));
            // What the reader took before a cap comes in, and the user hears what was left out.
            rtf_result r = read_rtf(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
            insert_model(current(), std::move(r.document));
            // The insertion is finished before the report is queued, so the message box opens on
            // the final text.
            report_later(std::move(r.warnings));
            return;
        }
        if (source->hasText()) {
            QString t = source->text();
            // The same line breaks as insertable() makes, since insert_plain() splits at "\n"
            // alone.
            t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            t.replace(QChar(u'\r'), QChar(u'\n'));
            insert_plain(current(), t, selection_format());
        }
    }

protected:
    // The toolkit calls this and the two overrides below for its own copying, pasting and
    // dragging, which is what leads those through our reader and writer.
    QMimeData* createMimeDataFromSelection() const override { return mime_of_selection(); }
    // Must accept the same types that insert_mime() reads; canPaste() and the drop cursor depend
    // on this answer.
    bool canInsertFromMimeData(const QMimeData* source) const override {
        if (!source) return false;
        for (const char* type : rtf_types)
            if (source->hasFormat(QString::fromLatin1(type))) return true;
        return source->hasText();
    }
    void insertFromMimeData(const QMimeData* source) override { insert_mime(source); }

    void keyPressEvent(QKeyEvent* ke) override {
        // The help key comes before the key handlers, so a key taken as help is not seen by them.
        if (gui::detail::offer_help_key(id_, ke)) {
            ke->accept();
            return;
        }
        const bool handled = gui::detail::offer_keydown(id_, ke);
        // A handler may have closed the window, so from here on an event for a dead window goes no
        // further.
        if (!alive()) return;
        // Keys stay with the editor: one it ignores would otherwise reach the frame.
        ke->accept();
        const int ch = gui::detail::typed_char(ke);
        // A key without a character has had its one offer, so a handler that took it keeps it from
        // the toolkit. For a key with a character, `handled` is not looked at: offer_character
        // below decides.
        if (ch == 0) {
            if (!handled) QTextEdit::keyPressEvent(ke);
            ke->accept();
            return;
        }
        if (gui::detail::offer_character(id_, ch, ke) || !alive()) return;
        // Typing past the limit is refused; keys that type nothing still work.
        const bool types = ch >= 32 || ch == 13 || ch == 9;
        // Codes below 32 other than tab (9) and return (13), such as backspace (8), still pass in
        // a full text, so it can be shortened. With a selection the room includes what would be
        // replaced, so typing over it works at the limit too.
        if (types && !isReadOnly() && room() <= 0) return;
        QTextEdit::keyPressEvent(ke);
        ke->accept();
    }
    void keyReleaseEvent(QKeyEvent* ke) override {
        // Accepted before the offer, which may return early, and again at the end, because the
        // toolkit's handler can mark the event ignored.
        ke->accept();
        if (gui::detail::offer_keyup(id_, ke)) return;
        if (alive()) QTextEdit::keyReleaseEvent(ke);
        ke->accept();
    }
    void mousePressEvent(QMouseEvent* me) override {
        if (!gui::detail::offer_mouse(id_, gui::event_kind::mousedown, me) && alive()) QTextEdit::mousePressEvent(me);
    }
    void mouseMoveEvent(QMouseEvent* me) override {
        if (!gui::detail::offer_mouse(id_, gui::event_kind::mousemove, me) && alive()) QTextEdit::mouseMoveEvent(me);
    }
    void mouseReleaseEvent(QMouseEvent* me) override {
        bool handled = gui::detail::offer_mouse(id_, gui::event_kind::mouseup, me);
        // Needed even for the left button, whose release is otherwise passed on no matter what the
        // handler said.
        if (!alive()) return;
        // The left button's release always ends the toolkit's own selection drag.
        if (!handled || me->button() == Qt::LeftButton) QTextEdit::mouseReleaseEvent(me);
    }
    void mouseDoubleClickEvent(QMouseEvent* me) override {
        if (!gui::detail::offer_mouse(id_, gui::event_kind::mousedbl, me) && alive()) QTextEdit::mouseDoubleClickEvent(me);
    }
    void wheelEvent(QWheelEvent* we) override {
        if (!gui::detail::offer_wheel(id_, we) && alive()) QTextEdit::wheelEvent(we);
    }
    void focusInEvent(QFocusEvent* fe) override {
        // The toolkit goes first: the program's handler may destroy the window, and nothing here
        // runs after it.
        QTextEdit::focusInEvent(fe);
        gui::detail::offer_focus(id_, true);
    }
    void focusOutEvent(QFocusEvent* fe) override {
        QTextEdit::focusOutEvent(fe);
        gui::detail::offer_focus(id_, false);
    }
    void resizeEvent(QResizeEvent* re) override {
        QTextEdit::resizeEvent(re);
        // Reports the text area, which is smaller than the widget when scroll bars show.
        gui::detail::offer_size(id_, viewport()->width(), viewport()->height());
    }

private:
    window_id id_;
};

rich_widget* editor_of(window_id w) {
    // The entry in the map can outlast the window for a while, as the widget is destroyed later,
    // so finding it there is not enough.
    if (!gui::is_window(w)) return nullptr;
    auto it = editors().find(w);
    return it == editors().end() ? nullptr : it->second;
}

// An editor that may be changed, or null.
rich_widget* writable(window_id w) {
    // Read-only is a matter of these calls as well as of the keyboard: functions that start here
    // refuse a read-only editor, while stream_in_rtf and the format queries use editor_of.
    rich_widget* ed = editor_of(w);
    return ed && !ed->isReadOnly() ? ed : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Public calls

window_id create_rich_editor(const rich_details& d) {
    gui::window_spec desc;
    desc.kind = gui::window_kind::child;
    desc.parent = d.parent;
    desc.title = d.title;
    desc.rect = d.rect;
    // An editor without a parent is created hidden and without a caption, whatever the details ask
    // for.
    desc.visible = d.visible && d.parent != no_window;
    desc.on_event = d.on_event;
    desc.captioned = d.captioned && d.parent != no_window;
    window_id id = gui::detail::create_window_with(
        desc, [&d](window_id w, QWidget* parent) -> QWidget* { return new rich_widget(w, parent, d); });
    gui::set_window_title(id, d.title);
    return id;
}

bool is_rich_editor(window_id w) { return editor_of(w) != nullptr; }

stream_report stream_in_rtf(window_id w, std::string_view rtf) {
    rich_widget* ed = editor_of(w);
    if (!ed) return {};
    // Also works on a read-only editor, as it replaces the whole document and is not an edit. The
    // full limit applies, since nothing of the old text stays. The reader's warnings go back to
    // the caller and are not shown to the user.
    rtf_result r = read_rtf(rtf);
    detail::truncate_model(r.document, rich_text_limit);
    ed->load(r.document);
    return {std::move(r.warnings), r.cut};
}

std::string stream_out_rtf(window_id w) {
    rich_widget* ed = editor_of(w);
    // The full tables, header included, go along here, unlike in a copy of a part of the text.
    return ed ? write_rtf(detail::document_model(*ed->document(), 0, -1, ed->scale(), ed->tables)) : std::string();
}

std::string rich_plain_text(window_id w) {
    rich_widget* ed = editor_of(w);
    // Goes through the model, so an empty paragraph that only the document needs beside a table
    // does not show up as a line. Fonts do not matter to plain text, so no tables are passed.
    return ed ? rtf_plain_text(detail::document_model(*ed->document(), 0, -1, ed->scale())) : std::string();
}

int rich_length(window_id w) {
    rich_widget* ed = editor_of(w);
    return ed ? ed->length() : 0;
}

rich_span rich_selection(window_id w) {
    rich_widget* ed = editor_of(w);
    if (!ed) return {};
    const QTextCursor c = ed->current();
    // The start is at most the end, whichever way the selection was made.
    return {c.selectionStart(), c.selectionEnd()};
}

void set_rich_selection(window_id w, int start, int end) {
    rich_widget* ed = editor_of(w);
    if (!ed) return;
    const int n = ed->length();
    QTextCursor c(ed->document());
    c.setPosition(std::clamp(start, 0, n));
    // A negative end means the end of the text, so 0 and -1 select everything. The start becomes
    // the anchor: 8 and 3 select the same stretch as 3 and 8, with the caret at 3.
    c.setPosition(end < 0 ? n : std::clamp(end, 0, n), QTextCursor::KeepAnchor);
    ed->place(c);
}

std::string rich_selected_text(window_id w) {
    rich_widget* ed = editor_of(w);
    return ed ? plain_of(ed->current().selectedText()) : std::string();
}

int rich_line_from_char(window_id w, int position) {
    rich_widget* ed = editor_of(w);
    if (!ed) return 0;
    QTextDocument* doc = ed->document();
    // Positions outside the text count as its nearest end.
    position = std::clamp(position, 0, ed->length());
    const QTextBlock at = doc->findBlock(position);
    // Lays the document out as far as the position; blocks before it count their lines.
    doc->documentLayout()->blockBoundingRect(at);
    int line = 0;
    // Counted from 0, and a paragraph without laid out lines counts as one. With 3 lines in the
    // first paragraph, 1 in the second and the position on the second line of the third, the
    // result is 3 + 1 + 1 = 5. The walk takes longer the further down the position is.
    for (QTextBlock b = doc->firstBlock(); b.isValid() && b != at; b = b.next())
        line += b.layout() && b.layout()->lineCount() > 0 ? b.layout()->lineCount() : 1;
    if (QTextLayout* layout = at.layout(); layout && layout->lineCount() > 0)
        line += std::max(0, layout->lineForTextPosition(position - at.position()).lineNumber());
    return line;
}

bool replace_rich_selection(window_id w, std::string_view text) {
    rich_widget* ed = writable(w);
    if (!ed) return false;
    // True means the editor took the call; text past the limit is cut off by insert_plain()
    // without a sign of it.
    ed->insert_plain(ed->current(), insertable(text), ed->selection_format());
    return true;
}

bool rich_cut(window_id w) {
    rich_widget* ed = writable(w);
    if (!ed) return false;
    // batch_selection needs no refresh after the cut: cursors follow edits of their document, so
    // it closes up where the text was.
    ed->sync();
    ed->cut();
    return true;
}

void rich_copy(window_id w) {
    rich_widget* ed = editor_of(w);
    // Without a selection the clipboard keeps what it had. A read-only editor can still be copied
    // from.
    if (!ed || !ed->current().hasSelection() || !gui::clipboard_usable()) return;
    QGuiApplication::clipboard()->setMimeData(ed->mime_of_selection());
}

bool rich_paste(window_id w) {
    rich_widget* ed = writable(w);
    if (!ed || !gui::clipboard_usable()) return false;
    // The result is true also when the clipboard held nothing that insert_mime() can use;
    // rich_can_paste tells that beforehand.
    ed->insert_mime(QGuiApplication::clipboard()->mimeData());
    return true;
}

bool insert_rich_text(window_id w, const std::string& rtf, const std::string& plain) {
    rich_widget* ed = writable(w);
    if (!ed) return false;
    QMimeData data;
    // An empty RTF string is not registered as a type, so that insert_mime() goes on to the plain
    // text.
    if (!rtf.empty()) data.setData(QString::fromLatin1(rtf_types[0]), QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size())));
    data.setText(to_q(plain));
    ed->insert_mime(&data);
    return true;
}

bool rich_can_paste(window_id w) {
    rich_widget* ed = writable(w);
    return ed && gui::clipboard_usable() && ed->canPaste();
}

bool rich_clear(window_id w) {
    rich_widget* ed = writable(w);
    if (!ed) return false;
    QTextCursor c = ed->current();
    // Clears the selection, not the whole text; without one there is nothing to do and the call
    // still succeeds.
    if (c.hasSelection()) {
        c.removeSelectedText();
        ed->place(c);
    }
    return true;
}

void rich_select_all(window_id w) {
    if (rich_widget* ed = editor_of(w)) {
        ed->sync();
        ed->selectAll();
        // selectAll() changed the widget's cursor, which current() does not look at during a
        // batch.
        if (ed->batch_depth) ed->batch_selection = ed->textCursor();
    }
}

bool put_rich_clipboard(const std::string& rtf, const std::string& plain) {
    if (!gui::clipboard_usable()) return false;
    auto* data = new QMimeData;
    QByteArray bytes(rtf.data(), static_cast<qsizetype>(rtf.size()));
    for (const char* type : rtf_types) data->setData(QString::fromLatin1(type), bytes);
    data->setText(to_q(plain));
    QGuiApplication::clipboard()->setMimeData(data);  // the clipboard owns it now
    return true;
}

void begin_rich_edits(window_id w) {
    rich_widget* ed = editor_of(w);
    if (!ed) return;
    // Nested calls just count. The outermost one opens the edit block, and as the toolkit counts
    // blocks per document, the blocks that other calls open meanwhile all fall into this one undo
    // step.
    if (ed->batch_depth++ == 0) {
        ed->batch = QTextCursor(ed->document());
        // Taken from the widget directly: the depth is already 1, so current() would return the
        // still empty batch_selection.
        ed->batch_selection = ed->textCursor();
        ed->batch.beginEditBlock();
    }
}

void end_rich_edits(window_id w) {
    rich_widget* ed = editor_of(w);
    // An end without a begin is ignored, which includes one whose batch was closed by load().
    if (!ed || ed->batch_depth == 0) return;
    if (--ed->batch_depth == 0) {
        ed->batch.endEditBlock();
        // Comes after the block is closed, so the widget lays out and shows its cursor once for
        // the whole batch. The depth is already 0, so current() reads this cursor from now on.
        ed->setTextCursor(ed->batch_selection);
        ed->batch = ed->batch_selection = QTextCursor();
    }
}

bool rich_can_undo(window_id w) {
    rich_widget* ed = writable(w);
    return ed && ed->document()->isUndoAvailable();
}

bool rich_can_redo(window_id w) {
    rich_widget* ed = writable(w);
    return ed && ed->document()->isRedoAvailable();
}

bool rich_undo(window_id w) {
    rich_widget* ed = writable(w);
    // False means that nothing was undone.
    if (!ed || !ed->document()->isUndoAvailable()) return false;
    ed->sync();
    ed->undo();
    // The undo leaves the widget's cursor where the change was, and the batch has to go on from
    // there.
    if (ed->batch_depth) ed->batch_selection = ed->textCursor();
    return true;
}

bool rich_redo(window_id w) {
    rich_widget* ed = writable(w);
    if (!ed || !ed->document()->isRedoAvailable()) return false;
    ed->sync();
    ed->redo();
    if (ed->batch_depth) ed->batch_selection = ed->textCursor();
    return true;
}

bool rich_modified(window_id w) {
    rich_widget* ed = editor_of(w);
    return ed && ed->document()->isModified();
}

void set_rich_modified(window_id w, bool modified) {
    if (rich_widget* ed = editor_of(w)) ed->document()->setModified(modified);
}

bool rich_read_only(window_id w) {
    rich_widget* ed = editor_of(w);
    return ed && ed->isReadOnly();
}

void set_rich_read_only(window_id w, bool read_only) {
    if (rich_widget* ed = editor_of(w)) ed->setReadOnly(read_only);
}

// ---------------------------------------------------------------- [SECTION] Character format

namespace {

// The fields format_of() fills in. A cleared bit in a result therefore means that the selection is
// mixed in that field.
constexpr std::uint32_t every_char_field = char_mask::bold | char_mask::italic | char_mask::underline |
                                           char_mask::strike | char_mask::face | char_mask::colour |
                                           char_mask::size | char_mask::offset | char_mask::charset;

// Reads a toolkit format as the program's own, with the document's default font for what the
// character does not set.
char_format format_of(const QTextCharFormat& f, const QFont& base) {
    char_format out;
    out.mask = every_char_field;
    // Weights above medium count as bold, so semi-bold text reads as bold too.
    if (f.fontWeight() > QFont::Medium) out.effects |= char_effect::bold;
    if (f.fontItalic()) out.effects |= char_effect::italic;
    if (f.fontUnderline()) out.effects |= char_effect::underline;
    if (f.fontStrikeOut()) out.effects |= char_effect::strike;
    const double points = f.fontPointSize() > 0 ? f.fontPointSize() : base.pointSizeF();
    // Heights are in twentieths of a point: 10.5 points give 210.
    out.height = static_cast<int>(std::lround(points * 20));
    // Raised or lowered by a third of the height, as superscript and subscript are.
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) out.offset = out.height / 3;
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) out.offset = -out.height / 3;
    const QStringList families = f.fontFamilies().toStringList();
    out.face = from_q(families.isEmpty() ? base.family() : families.front());
    // A character without this property gives 0.
    out.charset = f.intProperty(detail::property::charset);
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
        const QColor c = f.foreground().color();
        out.colour = gui::rgb(c.red(), c.green(), c.blue());
    }
    return out;
}

// Clears the mask bits of what differs between a and b.
void keep_common(char_format& a, const char_format& b) {
    // One bit serves for both the effects and the mask, so char_effect and char_mask must keep the
    // same values for these four.
    for (std::uint32_t bit : {char_mask::bold, char_mask::italic, char_mask::underline, char_mask::strike})
        if ((a.effects & bit) != (b.effects & bit)) a.mask &= ~bit;
    if (a.height != b.height) a.mask &= ~char_mask::size;
    // Compares the direction and not the amount, because the amount follows from the height:
    // superscripts at 240 and 180 have offsets 80 and 60 and still agree.
    if ((a.offset > 0) != (b.offset > 0) || (a.offset < 0) != (b.offset < 0)) a.mask &= ~char_mask::offset;
    if (a.face != b.face) a.mask &= ~char_mask::face;
    if (a.charset != b.charset) a.mask &= ~char_mask::charset;
    if (a.colour != b.colour) a.mask &= ~char_mask::colour;
}

// Sets just the properties whose mask bit is on, so that merging the result leaves the others as
// they were. An empty face or a height of 0 is skipped even when its bit is set.
QTextCharFormat modifier_of(const char_format& f) {
    QTextCharFormat m;
    if (f.mask & char_mask::bold) m.setFontWeight(f.effects & char_effect::bold ? QFont::Bold : QFont::Normal);
    if (f.mask & char_mask::italic) m.setFontItalic((f.effects & char_effect::italic) != 0);
    if (f.mask & char_mask::underline) m.setFontUnderline((f.effects & char_effect::underline) != 0);
    if (f.mask & char_mask::strike) m.setFontStrikeOut((f.effects & char_effect::strike) != 0);
    if ((f.mask & char_mask::face) && !f.face.empty()) m.setFontFamilies({to_q(f.face)});
    if (f.mask & char_mask::charset) m.setProperty(detail::property::charset, f.charset);
    if ((f.mask & char_mask::size) && f.height > 0) m.setFontPointSize(f.height / 20.0);
    // Only the sign of the offset counts, as the toolkit knows raised, lowered and normal; a
    // written offset can therefore read back as a different number.
    if (f.mask & char_mask::offset)
        m.setVerticalAlignment(f.offset > 0   ? QTextCharFormat::AlignSuperScript
                               : f.offset < 0 ? QTextCharFormat::AlignSubScript
                                              : QTextCharFormat::AlignNormal);
    if (f.mask & char_mask::colour) m.setForeground(QColor(gui::red_of(f.colour), gui::green_of(f.colour), gui::blue_of(f.colour)));
    return m;
}

}  // namespace

char_format selection_char_format(window_id w) {
    rich_widget* ed = editor_of(w);
    if (!ed) return {};
    const QFont base = ed->document()->defaultFont();
    const QTextCursor c = ed->current();
    // Without a selection the answer is the format that the next typed character would take.
    if (!c.hasSelection()) return format_of(ed->currentCharFormat(), base);
    const int from = c.selectionStart(), to = c.selectionEnd();
    std::optional<char_format> all;
    for (QTextBlock b = ed->document()->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            // Both ranges leave out their end: for a selection from 5 to 9, fragments [2, 5) and
            // [9, 12) are skipped. The first paragraph can have fragments before the selection and
            // the last one fragments after it.
            if (frag.position() + frag.length() <= from || frag.position() >= to) continue;
            const QTextCharFormat cf = frag.charFormat();
            // A picture's font says nothing about the text, and would make a uniform selection
            // look mixed.
            if (cf.isImageFormat()) continue;
            char_format one = format_of(cf, base);
            if (!all)
                all = one;
            else
                keep_common(*all, one);
        }
    }
    // Reached without a value when the selection holds just pictures or paragraph breaks.
    return all ? *all : format_of(ed->currentCharFormat(), base);
}

bool set_selection_char_format(window_id w, const char_format& f) {
    rich_widget* ed = writable(w);
    if (!ed) return false;
    const QTextCharFormat m = modifier_of(f);
    QTextCursor c = ed->current();
    if (!c.hasSelection()) {
        // The toolkit merges into the format at the widget's own cursor, so that one has to be in
        // place first. No text changes; the format waits for what is typed next.
        ed->sync();
        ed->mergeCurrentCharFormat(m);
        return true;
    }
    // Works on a copy of the selection and needs no place() afterwards, as a format change moves
    // no positions.
    c.beginEditBlock();
    c.mergeCharFormat(m);
    c.endEditBlock();
    return true;
}

// ---------------------------------------------------------------- [SECTION] Paragraph format

namespace {

para_format para_of(const rtf_paragraph& p, bool bullet) {
    para_format out;
    out.mask = para_mask::start_indent | para_mask::right_indent | para_mask::offset | para_mask::alignment |
               para_mask::tab_stops | para_mask::numbering;
    out.numbering = bullet ? 1 : 0;
    // The model measures the first line from the left indent, while para_format measures the other
    // lines from the first. A left indent of 720 with a first indent of -360 becomes a start of
    // 360 and an offset of 360.
    out.start_indent = p.left_indent + p.first_indent;
    out.offset = -p.first_indent;
    out.right_indent = p.right_indent;
    out.alignment = p.alignment == rtf_alignment::center  ? para_align::center
                    : p.alignment == rtf_alignment::right ? para_align::right
                                                          : para_align::left;
    return out;
}

}  // namespace

para_format selection_para_format(window_id w) {
    rich_widget* ed = editor_of(w);
    if (!ed) return {};
    // Answers for the paragraph where the selection starts; later ones are not compared, unlike
    // with character formats.
    const QTextBlock b = ed->document()->findBlock(ed->current().selectionStart());
    return para_of(detail::paragraph_properties(b, ed->scale()), b.textList() != nullptr);
}

bool set_selection_para_format(window_id w, const para_format& f) {
    rich_widget* ed = writable(w);
    if (!ed) return false;
    QTextDocument* doc = ed->document();
    const QTextCursor sel = ed->current();
    const QTextBlock first = doc->findBlock(sel.selectionStart());
    // Whole paragraphs are changed, including the one in which the selection ends, even if it ends
    // at that paragraph's very start.
    const QTextBlock last = doc->findBlock(sel.selectionEnd());
    // A cursor of its own walks the paragraphs, so the user's selection stays as it is.
    QTextCursor c(doc);
    c.beginEditBlock();
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        const rtf_paragraph was = detail::paragraph_properties(b, ed->scale());
        // The current values, turned into start and offset as para_of() does, stand in for
        // whatever the mask leaves out. Setting only the start to 0 on left 720, first -360 keeps
        // the offset of 360, which gives left 360, first -360: the paragraph moves and its hang
        // stays.
        int start = was.left_indent + was.first_indent, offset = -was.first_indent, right = was.right_indent;
        rtf_alignment align = was.alignment;
        bool bullet = b.textList() != nullptr;
        if (f.mask & para_mask::start_indent) start = f.start_indent;
        if (f.mask & para_mask::offset) offset = f.offset;
        if (f.mask & para_mask::right_indent) right = f.right_indent;
        if (f.mask & para_mask::alignment)
            align = f.alignment == para_align::center  ? rtf_alignment::center
                    : f.alignment == para_align::right ? rtf_alignment::right
                                                       : rtf_alignment::left;
        if (f.mask & para_mask::numbering) bullet = f.numbering != 0;
        c.setPosition(b.position());
        QTextBlockFormat format = detail::paragraph_format(start + offset, right, -offset, align, bullet, ed->scale());
        // setBlockFormat replaces the whole format, and the list a paragraph belongs to is part of
        // it. Without the index carried over, a bulleted paragraph would drop out of its list
        // here.
        if (QTextList* list = b.textList(); list && bullet) format.setObjectIndex(list->objectIndex());
        c.setBlockFormat(format);
        // The paragraphs are handled from top to bottom, so when several plain ones get bullets,
        // the first makes the list and the next ones find it above them.
        if (bullet && !b.textList()) {
            // Joins the bulleted paragraph before it, as one list.
            QTextList* before = b.previous().isValid() ? b.previous().textList() : nullptr;
            if (before)
                before->add(b);
            else
                c.createList(detail::bullet_list_format());
        } else if (!bullet && b.textList()) {
            b.textList()->remove(b);
        }
        // Tested at the end of the round, so that the last paragraph is changed too and a
        // selection within one paragraph gets its one round.
        if (b == last) break;
    }
    c.endEditBlock();
    return true;
}

// ---------------------------------------------------------------- [SECTION] Find

int rich_find(window_id w, std::string_view text, int flags, int min, int max) {
    rich_widget* ed = editor_of(w);
    if (!ed || text.empty()) return -1;
    const QString needle = to_q(text);
    const int n = ed->length();
    // Both limits are brought into the text before they are compared; a negative max means the
    // end.
    min = std::clamp(min, 0, n);
    max = max < 0 ? n : std::clamp(max, 0, n);
    // Also catches a max before min, and keeps the start of the backward search below from falling
    // to min or before it.
    if (max - min < needle.size()) return -1;
    QTextDocument::FindFlags options;
    if (flags & find_flag::whole_word) options |= QTextDocument::FindWholeWords;
    if (flags & find_flag::match_case) options |= QTextDocument::FindCaseSensitively;
    QTextCursor found;
    if (flags & find_flag::down) {
        QTextCursor from(ed->document());
        from.setPosition(min);
        found = ed->document()->find(needle, from, options);
    } else {
        // A backward search starts left of its position: the last start that still ends by max.
        QTextCursor from(ed->document());
        // For max 10 and a needle of 3 the search starts from 8, so that the last match it can
        // give is [7, 10).
        from.setPosition(static_cast<int>(max - needle.size() + 1));
        found = ed->document()->find(needle, from, options | QTextDocument::FindBackward);
    }
    // The search itself knows just one limit, so the other is checked here. One hit is enough:
    // matches have the same length, and if the nearest one already passes the far limit, those
    // after it do too.
    if (found.isNull() || found.selectionStart() < min || found.selectionEnd() > max) return -1;
    return found.selectionStart();
}

}  // namespace mdr::richedit
