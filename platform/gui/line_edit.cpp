// The one-line editor of windows.h windows: a QLineEdit child tagged with its control id,
// with a key filter that asks the window's handler first.
#include "platform/gui/line_edit.h"

#include <algorithm>

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "platform/gui/text_codec.h"
#include "platform/gui/widget_registry.h"

namespace mdr::gui {

namespace {

// Looks the editor up by its id property on each call, so no pointer is kept that could outlive
// the window. Null when the window is gone or no child carries the id.
QLineEdit* editor_of(window_id w, int id) {
    QWidget* host = detail::widget_of(w);
    if (!host) return nullptr;
    for (QLineEdit* e : host->findChildren<QLineEdit*>())
        if (e->property(detail::loose_control_id).toInt() == id) return e;
    return nullptr;
}

QString one_line(QString s) {
    // The pair is replaced first, so "a\r\nb" becomes "a b" with one blank; replacing the two
    // bytes singly would give two.
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

// Asks the window first for each key press; keeps the text on one line after each change.
class line_edit final : public QLineEdit {
public:
    line_edit(window_id owner, int id, QWidget* parent) : QLineEdit(parent), owner_(owner), id_(id) {
        connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
            // setText raises textChanged again, but the joined text holds no break, so the nested
            // call ends there.
            if (t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r'))) setText(one_line(t));
        });
    }

    void take_key(QKeyEvent* ke) { keyPressEvent(ke); }

protected:
    void keyPressEvent(QKeyEvent* ke) override {
        gui::event e;
        e.kind = gui::event_kind::keydown;
        e.key = detail::virtual_key(ke->key());
        e.key_state = detail::key_state_of(ke->modifiers());
        e.control_id = id_;
        e.text = ke->text().toUtf8().toStdString();
        // True means the window took the key, and the line editor then does nothing with it.
        if (detail::send_guarded(owner_, e)) {
            ke->accept();
            return;
        }
        QLineEdit::keyPressEvent(ke);
    }
    // The selection stays when the editor loses the keyboard: a name shown selected is still
    // replaced by what is typed next when the keyboard comes back.
    void focusOutEvent(QFocusEvent* fe) override {
        // Read before the base class runs, because its handling may drop the selection that is put
        // back below.
        const int start = selectionStart(), length = selectionLength();
        QLineEdit::focusOutEvent(fe);
        if (start >= 0 && length > 0 && !hasSelectedText()) setSelection(start, length);
    }
private:
    window_id owner_;
    int id_;
};

}  // namespace

void create_line_edit(window_id w, int id, const screen_rect& r) {
    QWidget* host = detail::widget_of(w);
    if (!host) return;
    auto* e = new line_edit(w, id, host);
    e->setProperty(detail::loose_control_id, id);
    e->setFrame(false);
    e->setAlignment(Qt::AlignLeft);
    e->setGeometry(r.left, r.top, r.width(), r.height());
    e->show();
}

void run_edit_action(window_id w, int id, edit_action a) {
    QLineEdit* e = editor_of(w, id);
    if (!e) return;
    switch (a) {
        case edit_action::undo: e->undo(); break;
        case edit_action::redo: e->redo(); break;
        case edit_action::cut: e->cut(); break;
        case edit_action::copy: e->copy(); break;
        case edit_action::paste: e->paste(); break;
        case edit_action::clear:
            // Without a selection, del() would remove the character behind the caret.
            if (e->hasSelectedText()) e->del();
            break;
    }
}

void select_control_text(window_id w, int id, int from, int to) {
    QLineEdit* e = editor_of(w, id);
    if (!e) return;
    const int n = static_cast<int>(e->text().size());
    // from is clamped first and then bounds to, so a reversed range becomes empty. With 5
    // characters, -3..99 selects 0..5 and 4..2 selects nothing at 4.
    from = std::clamp(from, 0, n);
    to = std::clamp(to, from, n);
    e->setSelection(from, to - from);
}

void focus_control(window_id w, int id) {
    if (QLineEdit* e = editor_of(w, id)) e->setFocus(Qt::OtherFocusReason);
}

void type_into_control(window_id w, int id, int key, int key_state, std::string_view text) {
    // The cast leaves alone a plain QLineEdit that carries the same id, as it has no take_key.
    auto* e = dynamic_cast<line_edit*>(editor_of(w, id));
    if (!e) return;
    e->setFocus(Qt::OtherFocusReason);
    QKeyEvent press(QEvent::KeyPress, detail::qt_key_of(key), detail::modifiers_of(key_state),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // Runs the same keyPressEvent as a real press, so the owner is asked before the text changes.
    e->take_key(&press);
}

text_size measure_control_text(window_id w, int id, std::string_view text) {
    QLineEdit* e = editor_of(w, id);
    if (!e) return {};
    const QFontMetrics m(e->font());
    // The height comes from the font alone, so an empty text still measures one line high.
    return {m.horizontalAdvance(detail::to_display_text(text)), m.ascent() + m.descent()};
}

}  // namespace mdr::gui
