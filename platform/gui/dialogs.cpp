// Template dialogs: a dialog is a window of the core (a top-level tool window, shown with
// dialog decorations) whose client holds a surface with the template's controls. Here the
// controls are built, their signals and the surface's mouse become handler events, and
// modal dialogs get their own event loop.
#include "platform/gui/dialogs.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <unordered_map>
#include <variant>

#include "platform/gui/list_item_pictures.h"
#include "platform/gui/message_box.h"
#include "platform/gui/text_codec.h"
#include "platform/gui/widget_registry.h"

namespace mdr::gui {

namespace {

std::string from_q(const QString& s) { return s.toUtf8().toStdString(); }

int key_state_of(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? shift_key : 0) | (m & Qt::ControlModifier ? control_key : 0) |
           (m & Qt::AltModifier ? alt_key : 0);
}

int mul_div(int a, int b, int c) { return static_cast<int>(std::lround(static_cast<double>(a) * b / c)); }

// ---------------------------------------------------------------- [SECTION] Dialog state

struct dialog_state {
    window_id id = no_window;
    int template_id = 0;
    bool modal = false;
    bool ready = false;  // the controls exist: create may go to the handler
    bool ended = false;
    int end_code = cancel_id;
    int default_button = ok_id;
    base_units units;  // what the template's dialog units were laid out with
    handler on_event;
    QPointer<QWidget> surface;
    std::unordered_map<int, QPointer<QWidget>> controls;
    std::vector<std::pair<int, QPointer<QWidget>>> made;  // every control, several statics of one id among them
    std::vector<std::pair<int, std::variant<integer_field, real_field>>> fields;  // checked on OK, in this order
    QEventLoop* loop = nullptr;  // a modal dialog's, while it runs
};

std::unordered_map<window_id, std::shared_ptr<dialog_state>> dialogs_;

dialog_state* find(window_id dlg) {
    auto it = dialogs_.find(dlg);
    return it == dialogs_.end() ? nullptr : it->second.get();
}

QWidget* control_of(window_id dlg, int id) {
    dialog_state* d = find(dlg);
    if (!d) {
        QWidget* host = detail::widget_of(dlg);
        if (!host) return nullptr;
        for (QWidget* c : host->findChildren<QWidget*>())
            if (c->property(detail::loose_control_id).toInt() == id) return c;
        return nullptr;
    }
    auto it = d->controls.find(id);
    return it == d->controls.end() ? nullptr : it->second.data();
}

template <class W>
W* control_as(window_id dlg, int id) {
    return qobject_cast<W*>(control_of(dlg, id));
}

// Runs the handler for an event that came from a control; an exception stops here.
result safe_send(window_id dlg, const event& e) { return detail::send_guarded(dlg, e); }

void end(window_id dlg, int code) {
    dialog_state* d = find(dlg);
    if (!d) return;
    if (!d->modal) {
        destroy_window(dlg);
        return;
    }
    // The first end decides: a later one (a close arriving while the loop winds down) keeps it.
    if (d->ended) return;
    d->ended = true;
    d->end_code = code;
    if (QWidget* w = detail::widget_of(dlg)) w->hide();
    if (d->loop) d->loop->quit();
}

// A number's text without the blanks around it and without a plus sign, as from_chars
// reads it; none when nothing is left or a sign follows the plus.
std::optional<std::string_view> number_text(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars takes a minus sign but no plus; a sign after a plus is no number.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    return text;
}

// The number in text: a whole number with an optional sign and blanks around it.
std::optional<int> parse_whole_number(std::string_view whole) {
    const std::optional<std::string_view> t = number_text(whole);
    if (!t) return std::nullopt;
    const std::string_view text = *t;
    int value = 0;
    // from_chars refuses what overflows an int, so a long run of digits is no number.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Whether the field's text passes its rule, and the message that names it when not.
bool field_passes(window_id dlg, int id, const std::variant<integer_field, real_field>& rule, std::string& message);

// The number fields in their order: false, after naming the first refused field and giving
// it the focus, when one does not pass.
bool fields_pass(window_id dlg) {
    dialog_state* d = find(dlg);
    if (!d) return true;
    const auto fields = d->fields;  // the box runs events
    for (const auto& [id, rule] : fields) {
        std::string message;
        if (field_passes(dlg, id, rule, message)) continue;
        QWidget* top = detail::widget_of(dlg);
        const std::string title = top ? top->windowTitle().toUtf8().toStdString() : std::string();
        message_box(message, title, box_icon::stop, box_buttons::ok, dlg);
        if (auto* edit = qobject_cast<QLineEdit*>(control_of(dlg, id))) {
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
        }
        return false;
    }
    return true;
}

// A control reports; ok_id and cancel_id left unhandled end the dialog. OK is not reported
// while an integer field is refused.
void notify(window_id dlg, int id, int code) {
    if (code == notify_code::clicked && id == ok_id && !fields_pass(dlg)) return;
    event e;
    e.kind = event_kind::control;
    e.control_id = id;
    e.notify = code;
    if (safe_send(dlg, e) || !find(dlg)) return;
    if (code == notify_code::clicked && (id == ok_id || id == cancel_id)) end(dlg, id);
}

// Enter: a focused button is pressed, a multi-line edit gets a new line, otherwise the
// default button (or ok_id) reports.
// Set while the event that picked a drop-down item is handled: the toolkit closes the list on
// Enter and then offers the same Enter to the dialog.
bool item_just_picked = false;

// Set while the Escape that closed an open drop-down list is handled: the toolkit closes the
// list when it offers the key to it, then offers the same key to the dialog's shortcut, which
// must not also cancel the dialog.
bool escape_closed_list = false;

class popup_escape_watch final : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
            QApplication::activePopupWidget() && !escape_closed_list) {
            escape_closed_list = true;
            QTimer::singleShot(0, [] { escape_closed_list = false; });
        }
        return false;
    }
};

// Watches every key the program gets, once.
void watch_popup_escapes() {
    static popup_escape_watch* watch = nullptr;
    if (watch || !QCoreApplication::instance()) return;
    watch = new popup_escape_watch;
    watch->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}

// The in-place editor of a list row takes Enter and Escape itself: they end the edit, and
// must neither press OK nor cancel the dialog. False when no such editor has the focus.
// The key is not sent on to the editor: a key event sent in the program passes the shortcuts
// again and would come back here.
bool pass_to_row_editor(Qt::Key key) {
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QWidget* viewport = editor ? editor->parentWidget() : nullptr;
    auto* view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
    if (!view || !view->itemDelegate()) return false;
    QAbstractItemDelegate* d = view->itemDelegate();
    if (key == Qt::Key_Escape) {
        emit d->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        return true;
    }
    emit d->commitData(editor);
    emit d->closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
    return true;
}

void enter_pressed(window_id dlg) {
    dialog_state* d = find(dlg);
    if (!d) return;
    // Enter in an open drop-down list picks its item; it does not also press OK.
    if (QApplication::activePopupWidget() || item_just_picked) return;
    if (pass_to_row_editor(Qt::Key_Return)) return;
    QWidget* focus = QApplication::focusWidget();
    if (auto* b = qobject_cast<QPushButton*>(focus)) {
        b->click();
        return;
    }
    if (auto* e = qobject_cast<QPlainTextEdit*>(focus)) {
        e->insertPlainText("\n");
        return;
    }
    QWidget* def = control_of(dlg, d->default_button);
    if (def && !def->isEnabled()) return;
    notify(dlg, d->default_button, notify_code::clicked);
}

// The surface under the controls: its mouse events are the dialog's.
class dialog_surface final : public QWidget {
public:
    dialog_surface(window_id id, QWidget* parent) : QWidget(parent), id_(id) {
        setMouseTracking(true);
        setAutoFillBackground(true);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override { mouse(event_kind::mousedown, e); }
    void mouseReleaseEvent(QMouseEvent* e) override { mouse(event_kind::mouseup, e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { mouse(event_kind::mousedbl, e); }
    void mouseMoveEvent(QMouseEvent* e) override { mouse(event_kind::mousemove, e); }

private:
    void mouse(event_kind kind, QMouseEvent* me) {
        gui::event e;
        e.kind = kind;
        const QPoint p = mapTo(window(), me->position().toPoint());
        e.x = p.x();
        e.y = p.y();
        e.key_state = key_state_of(me->modifiers());
        if (kind == event_kind::mousemove)
            e.button = (me->buttons() & Qt::LeftButton ? 1 : 0) | (me->buttons() & Qt::RightButton ? 2 : 0);
        else
            e.button = me->button() == Qt::RightButton ? 1 : 0;
        safe_send(id_, e);
    }

    window_id id_;
};

// The handler the core runs for a dialog: create waits until the controls exist; a close
// request left unhandled counts as cancel_id; destroy ends a modal run.
handler router(std::shared_ptr<dialog_state> state) {
    return [state](window_id w, const event& e) -> result {
        if (e.kind == event_kind::create && !state->ready) return 0;
        if (e.kind == event_kind::closerequest) {
            if (result r = state->on_event ? state->on_event(w, e) : std::nullopt) return r;
            notify(w, cancel_id, notify_code::clicked);
            return 0;
        }
        result r = state->on_event ? state->on_event(w, e) : std::nullopt;
        if (e.kind == event_kind::destroy) {
            if (state->loop) state->loop->quit();
            dialogs_.erase(w);
        }
        return r;
    };
}

// ---------------------------------------------------------------- [SECTION] Building

// A box whose clicks step clear, checked, indeterminate (the toolkit's own order puts
// indeterminate second).
class three_state_box final : public QCheckBox {
public:
    three_state_box(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) { setTristate(true); }

protected:
    void nextCheckState() override {
        setCheckState(checkState() == Qt::Unchecked ? Qt::Checked
                      : checkState() == Qt::Checked ? Qt::PartiallyChecked
                                                    : Qt::Unchecked);
    }
};

QWidget* make(window_id dlg, QWidget* surface, const control_template& c, const QRect& place) {
    const int id = c.id;
    const QString caption = detail::to_display_text(c.caption);
    switch (c.kind) {
    case control_kind::static_text: {
        auto* w = new QLabel(caption, surface);
        w->setTextFormat(Qt::PlainText);
        return w;
    }
    case control_kind::edit: {
        if (c.style & control_style::multiline) {
            auto* w = new QPlainTextEdit(caption, surface);
            w->setReadOnly(c.style & control_style::read_only);
            QObject::connect(w, &QPlainTextEdit::textChanged, w, [dlg, id] { notify(dlg, id, notify_code::text_changed); });
            return w;
        }
        auto* w = new QLineEdit(caption, surface);
        w->setReadOnly(c.style & control_style::read_only);
        if (c.style & control_style::password) w->setEchoMode(QLineEdit::Password);
        QObject::connect(w, &QLineEdit::textChanged, w, [dlg, id] { notify(dlg, id, notify_code::text_changed); });
        return w;
    }
    case control_kind::button:
    case control_kind::default_button: {
        auto* w = new QPushButton(caption, surface);
        w->setAutoDefault(false);
        w->setDefault(c.kind == control_kind::default_button);
        QObject::connect(w, &QPushButton::clicked, w, [dlg, id] { notify(dlg, id, notify_code::clicked); });
        if (c.style & control_style::press_notify) {
            QObject::connect(w, &QPushButton::pressed, w, [dlg, id] { notify(dlg, id, notify_code::pressed); });
            QObject::connect(w, &QPushButton::released, w, [dlg, id] { notify(dlg, id, notify_code::released); });
        }
        return w;
    }
    case control_kind::check_box: {
        auto* w = c.style & control_style::three_state ? new three_state_box(caption, surface) : new QCheckBox(caption, surface);
        QObject::connect(w, &QCheckBox::clicked, w, [dlg, id] { notify(dlg, id, notify_code::clicked); });
        return w;
    }
    case control_kind::radio_button: {
        auto* w = new QRadioButton(caption, surface);
        QObject::connect(w, &QRadioButton::clicked, w, [dlg, id] { notify(dlg, id, notify_code::clicked); });
        return w;
    }
    case control_kind::list_box: {
        auto* w = new QListWidget(surface);
        if (c.style & control_style::multi_select) w->setSelectionMode(QAbstractItemView::ExtendedSelection);
        w->setProperty("mdr_sorted", (c.style & control_style::sorted) != 0);
        QObject::connect(w, &QListWidget::itemSelectionChanged, w,
                         [dlg, id] { notify(dlg, id, notify_code::selection_changed); });
        QObject::connect(w, &QListWidget::itemDoubleClicked, w,
                         [dlg, id] { notify(dlg, id, notify_code::double_clicked); });
        return w;
    }
    case control_kind::combo_box: {
        auto* w = new QComboBox(surface);
        w->setEditable(c.style & control_style::editable);
        w->setProperty("mdr_sorted", (c.style & control_style::sorted) != 0);
        QObject::connect(w, &QComboBox::activated, w, [dlg, id] {
            item_just_picked = true;
            QTimer::singleShot(0, [] { item_just_picked = false; });
            notify(dlg, id, notify_code::selection_changed);
        });
        // Only what the user types is told: the program's own texts and a picked item are not.
        if (w->isEditable())
            QObject::connect(w->lineEdit(), &QLineEdit::textEdited, w,
                             [dlg, id] { notify(dlg, id, notify_code::edit_changed); });
        return w;
    }
    case control_kind::group_box: return new QGroupBox(caption, surface);
    case control_kind::host: return detail::make_host_control(dlg, surface, c.caption, place);
    }
    return new QLabel(surface);
}

// Help asked on a control: F1 while it (or a part of it) has the focus, and the click of
// the ? button's mode, both reach the dialog with the control's id.
class help_filter final : public QObject {
public:
    help_filter(window_id dlg, QObject* parent) : QObject(parent), dlg_(dlg) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) return false;
        switch (e->type()) {
            case QEvent::KeyPress: {
                auto* ke = static_cast<QKeyEvent*>(e);
                if (ke->key() != Qt::Key_F1 || ke->modifiers() != Qt::NoModifier) return false;
                ask(w, 0, w->mapToGlobal(w->rect().center()));
                return true;
            }
            case QEvent::QueryWhatsThis: e->accept(); return true;
            case QEvent::WhatsThis: ask(w, 1, static_cast<QHelpEvent*>(e)->globalPos()); return true;
            default: return false;
        }
    }

private:
    void ask(QWidget* w, int how, QPoint at) {
        dialog_state* d = find(dlg_);
        if (!d) return;
        int id = 0;
        for (const auto& [cid, cw] : d->controls)
            if (cw == w) id = cid;
        gui::event e = native_event(native_message::help, how, id);
        e.x = at.x();
        e.y = at.y();
        detail::deliver_help(dlg_, e);
    }

    window_id dlg_;
};

// Radio buttons exclude each other within the group box whose span (or rectangle) holds
// them; those outside every group box form one group.
void group_radios(const dialog_template& t, dialog_state& d) {
    auto inside = [&t](const control_template& g, const control_template& c) {
        if (t.layout == dialog_layout::grid)
            return c.row >= g.row && c.row < g.row + g.row_span && c.column >= g.column &&
                   c.column < g.column + g.column_span;
        return c.x >= g.x && c.y >= g.y && c.x + c.cx <= g.x + g.cx && c.y + c.cy <= g.y + g.cy;
    };
    std::map<int, QButtonGroup*> groups;
    for (const control_template& c : t.controls) {
        if (c.kind != control_kind::radio_button) continue;
        int key = 0;
        for (const control_template& g : t.controls)
            if (g.kind == control_kind::group_box && g.id != 0 && inside(g, c)) {
                key = g.id;
                break;
            }
        QButtonGroup*& group = groups[key];
        if (!group) group = new QButtonGroup(d.surface);
        group->addButton(static_cast<QRadioButton*>(d.controls[c.id].data()));
    }
}

// ---------------------------------------------------------------- [SECTION] Room for captions

// The base units of a font, as the original platform computes them: the average width of the
// 52 letters rounded to the nearest pixel, and the height.
base_units units_of_font(const QFont& f) {
    QFontMetrics fm(f);
    const int avg = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {std::max(1, (avg / 26 + 1) / 2), std::max(1, fm.height())};
}

int needed_width(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->wordWrap() || l->text().isEmpty() ? 0 : l->sizeHint().width();
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    if (button && button->text().isEmpty()) return 0;
    const int text = button ? button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() : 0;
    // A button's text needs to stand clear of its frame only: a narrow button gives up its
    // margins. A box's text stands beside its box.
    if (qobject_cast<const QPushButton*>(w))
        return text + 2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w) + 2;
    if (qobject_cast<const QCheckBox*>(w))
        return w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
               w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w) + text + 1;
    if (qobject_cast<const QRadioButton*>(w))
        return w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
               w->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w) + text + 1;
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) return g->title().isEmpty() ? 0 : g->minimumSizeHint().width();
    if (const auto* c = qobject_cast<const QComboBox*>(w)) {
        int widest = 0;
        for (int i = 0; i < c->count(); ++i) widest = std::max(widest, c->fontMetrics().horizontalAdvance(c->itemText(i)));
        if (widest == 0) return 0;
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        return c->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(widest, c->fontMetrics().height()), c).width();
    }
    return 0;
}

// A fixed layout's x unit: the font's, widened until every caption control of the template
// has room for its caption. Fonts differ in how much wider their words are than their
// average letter; a caption that would need the dialog half as wide again stays cut.
using made_controls = std::vector<std::pair<const control_template*, QWidget*>>;

int fitted_unit_x(const made_controls& made, int unit) {
    if (unit <= 0) return unit;
    const int most = unit + unit / 2;
    int fitted = unit;
    for (const auto& [c, w] : made) {
        if (c->cx <= 0) continue;
        const int need = needed_width(w);
        if (need <= mul_div(c->cx, unit, 4)) continue;
        const int wanted = (4 * need + c->cx - 1) / c->cx;  // the smallest unit that gives it need
        if (wanted <= most) fitted = std::max(fitted, wanted);
    }
    return fitted;
}

QRect fixed_place(const control_template& c, base_units bu) {
    return QRect(mul_div(c.x, bu.x, 4), mul_div(c.y, bu.y, 8), mul_div(c.cx, bu.x, 4), mul_div(c.cy, bu.y, 8));
}

// The width a title bar needs for the title with the window manager's icon and boxes beside
// it; the title is drawn in a bold face of about the dialog's size.
int title_room(const QWidget* top) {
    if (!top) return 0;
    if (top->windowTitle().isEmpty()) return 0;
    QFont bold = top->font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    return fm.horizontalAdvance(top->windowTitle()) + 8 * fm.height();
}

// Makes the window and its controls; the handler has not seen create yet.
window_id build(const dialog_template& t, window_id owner, handler on_event, bool modal) {
    auto state = std::make_shared<dialog_state>();
    state->template_id = t.id;
    state->modal = modal;
    state->on_event = std::move(on_event);
    for (const control_template& c : t.controls)
        if (c.kind == control_kind::default_button) state->default_button = c.id;

    window_spec desc;
    desc.kind = window_kind::tool;
    desc.parent = owner;
    desc.title = std::string(t.caption);
    desc.rect = {0, 0, 1, 1};
    desc.visible = false;
    desc.on_event = router(state);
    const window_id id = create_window(desc);
    QWidget* top = detail::widget_of(id);
    if (!top) return no_window;
    state->id = id;
    dialogs_[id] = state;
    top->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    top->setWindowTitle(detail::to_display_text(t.caption));

    auto* holder = new QVBoxLayout(top);
    holder->setContentsMargins(0, 0, 0, 0);
    auto* surface = new dialog_surface(id, top);
    holder->addWidget(surface);
    state->surface = surface;

    base_units bu = units_of_font(surface->font());
    QGridLayout* grid = t.layout == dialog_layout::grid ? new QGridLayout(surface) : nullptr;
    made_controls made;  // by template row: several static texts may share an id
    // Group boxes first, so that the controls they surround lie on top of them.
    for (int pass = 0; pass < 2; ++pass) {
        for (const control_template& c : t.controls) {
            if ((c.kind == control_kind::group_box) != (pass == 0)) continue;
            const QRect place = grid ? QRect(0, 0, 1, 1) : fixed_place(c, bu);
            QWidget* w = make(id, surface, c, place);
            made.emplace_back(&c, w);
            // A static text as high as two lines wraps its words, as the original's does.
            if (auto* label = qobject_cast<QLabel*>(w); label && !grid && place.height() >= 2 * label->fontMetrics().lineSpacing())
                label->setWordWrap(true);
            state->controls[c.id] = w;
            if (c.style & control_style::disabled) w->setEnabled(false);
            if (grid) {
                grid->addWidget(w, c.row, c.column, std::max(1, c.row_span), std::max(1, c.column_span));
                // A group box's first row holds its caption: it must not collapse when empty.
                if (c.kind == control_kind::group_box) grid->setRowMinimumHeight(c.row, QFontMetrics(w->font()).height());
                if (c.stretch) {
                    grid->setRowStretch(c.row, 1);
                    grid->setColumnStretch(c.column, 1);
                }
            } else {
                w->setGeometry(place);
            }
        }
    }
    if (!grid) {
        bu.x = fitted_unit_x(made, bu.x);
        for (const auto& [c, w] : made) w->setGeometry(fixed_place(*c, bu));
    }
    for (const auto& [c, w] : made) state->made.emplace_back(c->id, w);
    state->units = bu;
    group_radios(t, *state);
    auto* help = new help_filter(id, surface);
    for (auto& [cid, w] : state->controls)
        if (w) w->installEventFilter(help);

    // On the dialog's window, not its surface: with the focus on the window itself (no
    // control took it yet) Escape and Enter still work.
    watch_popup_escapes();
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), top);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, surface, [id] {
        if (!QApplication::activePopupWidget() && !escape_closed_list && !pass_to_row_editor(Qt::Key_Escape))
            notify(id, cancel_id, notify_code::clicked);
    });
    for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), top);
        enter->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(enter, &QShortcut::activated, surface, [id] { enter_pressed(id); });
    }

    QSize size(mul_div(t.width, bu.x, 4), mul_div(t.height, bu.y, 8));
    if (grid) {
        holder->activate();
        size = size.expandedTo(top->minimumSizeHint());
    }
    size.setWidth(std::max(size.width(), title_room(top)));
    top->resize(size);
    if (!t.resizable) top->setFixedSize(size);

    // Centred on the owner, or on the screen; the open hook may move it before it shows.
    QWidget* owner_top = owner != no_window && detail::widget_of(owner) ? detail::widget_of(owner)->window() : nullptr;
    QRect area = owner_top ? owner_top->frameGeometry()
                           : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                               : QRect(0, 0, 1024, 768));
    top->move(area.center() - QPoint(size.width() / 2, size.height() / 2));

    state->ready = true;
    event create;
    create.kind = event_kind::create;
    safe_send(id, create);
    return id;
}

// Inserts text where a case-insensitive order puts it, after equal items.
int sorted_position(const QStringList& items, const QString& text) {
    int pos = 0;
    while (pos < items.size() && QString::compare(items[pos], text, Qt::CaseInsensitive) <= 0) ++pos;
    return pos;
}

}  // namespace

QWidget* detail::dialog_control(window_id dlg, int id) { return control_of(dlg, id); }

std::vector<int> detail::dialog_control_ids(window_id dlg) {
    std::vector<int> out;
    if (dialog_state* d = find(dlg))
        for (const auto& [id, w] : d->controls)
            if (w) out.push_back(id);
    return out;
}

// ---------------------------------------------------------------- [SECTION] Running

base_units dialog_base_units() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return {8, 16};
    return units_of_font(QApplication::font());
}

base_units dialog_base_units(window_id dlg) {
    const dialog_state* d = find(dlg);
    return d ? d->units : dialog_base_units();
}

int run_modal_dialog(const dialog_template& t, window_id owner, handler on_event) {
    const window_id id = build(t, owner, std::move(on_event), true);
    dialog_state* d = find(id);
    if (!d) return cancel_id;  // the handler destroyed it at create
    std::shared_ptr<dialog_state> keep = dialogs_[id];
    if (!keep->ended) {
        QWidget* top = detail::widget_of(id);
        top->setWindowModality(Qt::ApplicationModal);
        // A window that still holds the mouse (a press that opened the dialog) would take
        // every click meant for the dialog; a window losing activation loses its capture.
        release_mouse();
        detail::run_before_paint();
        top->show();
        QEventLoop loop;
        keep->loop = &loop;
        loop.exec(QEventLoop::DialogExec);
        keep->loop = nullptr;
    }
    if (is_window(id)) destroy_window(id);
    return keep->end_code;
}

window_id create_modeless_dialog(const dialog_template& t, window_id owner, handler on_event) {
    const window_id id = build(t, owner, std::move(on_event), false);
    if (!find(id)) return no_window;
    show_window(id, true);
    return id;
}

void end_dialog(window_id dlg, int code) { end(dlg, code); }

void show_help_button(window_id dlg) {
    QWidget* top = find(dlg) ? detail::widget_of(dlg) : nullptr;
    if (!top) return;
    const bool shown = top->isVisible();
    top->setWindowFlags(top->windowFlags() | Qt::WindowContextHelpButtonHint);
    if (shown) top->show();
}

bool is_dialog(window_id w) { return find(w) != nullptr; }

int dialog_template_id(window_id dlg) {
    dialog_state* d = find(dlg);
    return d ? d->template_id : 0;
}

// ---------------------------------------------------------------- [SECTION] Placement

screen_rect dialog_client_on_screen(window_id dlg) {
    QWidget* top = find(dlg) ? detail::widget_of(dlg) : nullptr;
    if (!top) return {};
    const QRect g = top->geometry();
    return {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

void move_dialog_client(window_id dlg, int x, int y) {
    QWidget* top = find(dlg) ? detail::widget_of(dlg) : nullptr;
    if (top) top->setGeometry(x, y, top->width(), top->height());
}

void set_dialog_resize_cursor(window_id dlg, bool diagonal) {
    QWidget* top = find(dlg) ? detail::widget_of(dlg) : nullptr;
    if (top) top->setCursor(diagonal ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
}

void start_dialog_resize(window_id dlg) {
    QWidget* top = find(dlg) ? detail::widget_of(dlg) : nullptr;
    if (top && top->windowHandle()) top->windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
}

// ---------------------------------------------------------------- [SECTION] Controls

bool has_control(window_id dlg, int id) { return control_of(dlg, id) != nullptr; }

screen_rect control_rect(window_id dlg, int id) {
    QWidget* w = control_of(dlg, id);
    if (!w) return {};
    const QRect g = w->geometry();
    return {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

void move_control(window_id dlg, int id, const screen_rect& r) {
    if (QWidget* w = control_of(dlg, id)) w->setGeometry(r.left, r.top, r.width(), r.height());
}

void set_control_focus(window_id dlg, int id) {
    if (QWidget* w = control_of(dlg, id)) w->setFocus(Qt::OtherFocusReason);
}

void enable_control(window_id dlg, int id, bool enabled) {
    if (QWidget* w = control_of(dlg, id)) w->setEnabled(enabled);
}

bool is_control_enabled(window_id dlg, int id) {
    QWidget* w = control_of(dlg, id);
    return w && w->isEnabled();
}

void show_control(window_id dlg, int id, bool visible) {
    if (QWidget* w = control_of(dlg, id)) w->setVisible(visible);
}

std::string get_control_text(window_id dlg, int id) {
    QWidget* w = control_of(dlg, id);
    if (auto* x = qobject_cast<QLabel*>(w)) return from_q(x->text());
    if (auto* x = qobject_cast<QLineEdit*>(w)) return from_q(x->text());
    if (auto* x = qobject_cast<QPlainTextEdit*>(w)) return from_q(x->toPlainText());
    if (auto* x = qobject_cast<QAbstractButton*>(w)) return from_q(x->text());
    if (auto* x = qobject_cast<QGroupBox*>(w)) return from_q(x->title());
    if (auto* x = qobject_cast<QComboBox*>(w)) return from_q(x->currentText());
    return {};
}

void set_control_text(window_id dlg, int id, std::string_view text) {
    QWidget* w = control_of(dlg, id);
    const QString q = detail::to_display_text(text);
    if (auto* x = qobject_cast<QLabel*>(w)) x->setText(q);
    else if (auto* x = qobject_cast<QLineEdit*>(w)) {
        // A text set by the program shows from its start, as a field too narrow for it would
        // otherwise show only its end.
        x->setText(q);
        x->setCursorPosition(0);
    } else if (auto* x = qobject_cast<QPlainTextEdit*>(w)) x->setPlainText(q);
    else if (auto* x = qobject_cast<QAbstractButton*>(w)) x->setText(q);
    else if (auto* x = qobject_cast<QGroupBox*>(w)) x->setTitle(q);
    else if (auto* x = qobject_cast<QComboBox*>(w)) x->setCurrentText(q);
}

int get_check(window_id dlg, int id) {
    QWidget* w = control_of(dlg, id);
    if (auto* x = qobject_cast<QCheckBox*>(w))
        return x->checkState() == Qt::Checked ? 1 : x->checkState() == Qt::PartiallyChecked ? 2 : 0;
    if (auto* x = qobject_cast<QRadioButton*>(w)) return x->isChecked() ? 1 : 0;
    return 0;
}

void set_check(window_id dlg, int id, int state) {
    QWidget* w = control_of(dlg, id);
    if (auto* x = qobject_cast<QCheckBox*>(w)) {
        if (state == 2) x->setTristate(true);
        x->setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    } else if (auto* x = qobject_cast<QRadioButton*>(w)) {
        // An exclusive group refuses to clear its checked button; clearing is allowed here.
        QButtonGroup* g = x->group();
        if (g && state != 1) g->setExclusive(false);
        x->setChecked(state == 1);
        if (g && state != 1) g->setExclusive(true);
    }
}

void add_list_item(window_id dlg, int id, std::string_view text) {
    const QString q = detail::to_display_text(text);
    if (auto* x = control_as<QListWidget>(dlg, id)) {
        QSignalBlocker quiet(x);
        if (x->property("mdr_sorted").toBool()) {
            QStringList items;
            for (int i = 0; i < x->count(); ++i) items << x->item(i)->text();
            x->insertItem(sorted_position(items, q), q);
        } else {
            x->addItem(q);
        }
    } else if (auto* x = control_as<QComboBox>(dlg, id)) {
        QSignalBlocker quiet(x);
        if (x->property("mdr_sorted").toBool()) {
            QStringList items;
            for (int i = 0; i < x->count(); ++i) items << x->itemText(i);
            x->insertItem(sorted_position(items, q), q);
        } else {
            x->addItem(q);
        }
        if (!x->isEditable() && x->count() == 1) x->setCurrentIndex(-1);
    }
}

void clear_list(window_id dlg, int id) {
    if (auto* x = control_as<QListWidget>(dlg, id)) {
        QSignalBlocker quiet(x);
        x->clear();
    } else if (auto* x = control_as<QComboBox>(dlg, id)) {
        QSignalBlocker quiet(x);
        x->clear();
    }
}

std::vector<std::string> list_items(window_id dlg, int id) {
    std::vector<std::string> out;
    if (auto* x = control_as<QListWidget>(dlg, id))
        for (int i = 0; i < x->count(); ++i) out.push_back(from_q(x->item(i)->text()));
    else if (auto* x = control_as<QComboBox>(dlg, id))
        for (int i = 0; i < x->count(); ++i) out.push_back(from_q(x->itemText(i)));
    return out;
}

int list_count(window_id dlg, int id) {
    if (auto* x = control_as<QListWidget>(dlg, id)) return x->count();
    if (auto* x = control_as<QComboBox>(dlg, id)) return x->count();
    return 0;
}

std::vector<int> list_selections(window_id dlg, int id) {
    std::vector<int> out;
    if (auto* x = control_as<QListWidget>(dlg, id)) {
        for (int i = 0; i < x->count(); ++i)
            if (x->item(i)->isSelected()) out.push_back(i);
    } else if (auto* x = control_as<QComboBox>(dlg, id)) {
        if (x->currentIndex() >= 0) out.push_back(x->currentIndex());
    }
    return out;
}

std::optional<int> list_selection(window_id dlg, int id) {
    std::vector<int> all = list_selections(dlg, id);
    if (all.empty()) return std::nullopt;
    return all.front();
}

void set_list_selection(window_id dlg, int id, std::optional<int> index) {
    if (auto* x = control_as<QListWidget>(dlg, id)) {
        QSignalBlocker quiet(x);
        x->clearSelection();
        if (index && *index >= 0 && *index < x->count()) {
            x->item(*index)->setSelected(true);
            x->setCurrentRow(*index, QItemSelectionModel::Current);
        }
    } else if (auto* x = control_as<QComboBox>(dlg, id)) {
        QSignalBlocker quiet(x);
        x->setCurrentIndex(index && *index >= 0 && *index < x->count() ? *index : -1);
    }
}

void select_list_item(window_id dlg, int id, int index, bool selected) {
    if (auto* x = control_as<QListWidget>(dlg, id)) {
        QSignalBlocker quiet(x);
        if (index >= 0 && index < x->count()) x->item(index)->setSelected(selected);
    }
}

void click_control(window_id dlg, int id) {
    if (auto* x = control_as<QAbstractButton>(dlg, id)) x->click();
}

int caption_width(window_id dlg, int id) {
    const QWidget* w = control_of(dlg, id);
    return w ? needed_width(w) : 0;
}

std::vector<int> cut_captions(window_id dlg) {
    std::vector<int> out;
    if (const dialog_state* d = find(dlg))
        for (const auto& [id, w] : d->made)
            if (w && !w->isHidden() && w->width() < needed_width(w)) out.push_back(id);
    return out;
}

void set_control_font(window_id dlg, int id, const font_spec& f) {
    QWidget* w = control_of(dlg, id);
    if (!w) return;
    w->setFont(detail::to_display_font(f));
}

std::optional<font_spec> control_font(window_id dlg, int id) {
    const QWidget* w = control_of(dlg, id);
    if (!w) return std::nullopt;
    const QFont f = w->font();
    return font_spec{.family = f.family().toStdString(), .points = f.pointSize(), .bold = f.weight() >= QFont::Bold,
                     .italic = f.italic(), .underline = f.underline(), .strike_out = f.strikeOut(),
                     .fixed_pitch = f.fixedPitch()};
}

void press_control(window_id dlg, int id, bool down) {
    auto* b = control_as<QAbstractButton>(dlg, id);
    if (!b) return;
    const QPointF at = QRectF(b->rect()).center();
    QMouseEvent me(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, at, b->mapToGlobal(at), Qt::LeftButton,
                   down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(b, &me);
}

void press_help_key(window_id dlg, int id) {
    QWidget* w = control_of(dlg, id);
    if (!w) return;
    QKeyEvent ke(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(w, &ke);
}

void type_control_key(window_id dlg, int id, int key, int key_state, std::string_view text) {
    QWidget* w = control_of(dlg, id);
    if (!w) return;
    w->setFocus(Qt::OtherFocusReason);
    const QString typed = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent ke(t, detail::qt_key_of(key), detail::modifiers_of(key_state), typed);
        QApplication::sendEvent(w, &ke);
    }
}

void ask_whats_this(window_id dlg, int id) {
    QWidget* w = control_of(dlg, id);
    if (!w) return;
    const QPoint at = w->rect().center();
    QHelpEvent he(QEvent::WhatsThis, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &he);
}

// ---------------------------------------------------------------- [SECTION] Number fields

namespace {

bool is_blank_text(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

std::optional<int> field_value(window_id dlg, const integer_field& f, int id) {
    const std::optional<int> v = parse_whole_number(get_control_text(dlg, id));
    if (!v || *v < f.low || *v > f.high) return std::nullopt;
    return v;
}

// A decimal number with an optional sign, fraction and exponent, blanks around it; never
// infinity or NaN.
std::optional<double> parse_real_number(std::string_view whole) {
    const std::optional<std::string_view> t = number_text(whole);
    if (!t) return std::nullopt;
    const std::string_view text = *t;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<double> field_value(window_id dlg, const real_field& f, int id) {
    const std::optional<double> v = parse_real_number(get_control_text(dlg, id));
    if (!v || *v < f.low || *v > f.high) return std::nullopt;
    return v;
}

std::string shortest_text(double v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v + 0.0);  // + 0.0: never "-0"
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

bool field_passes(window_id dlg, int id, const std::variant<integer_field, real_field>& rule, std::string& message) {
    const bool empty = is_blank_text(get_control_text(dlg, id));
    if (const auto* whole = std::get_if<integer_field>(&rule)) {
        if (field_value(dlg, *whole, id) || (empty && !whole->mandatory)) return true;
        message = whole->name + ": enter a whole number from " + std::to_string(whole->low) + " to " +
                  std::to_string(whole->high);
        return false;
    }
    const real_field& real = std::get<real_field>(rule);
    if (field_value(dlg, real, id) || (empty && !real.mandatory)) return true;
    message = real.name + ": enter a number from " + shortest_text(real.low) + " to " + shortest_text(real.high);
    return false;
}

template <class Rule>
void set_number_field(window_id dlg, int id, Rule rule) {
    dialog_state* d = find(dlg);
    if (!d || !control_as<QLineEdit>(dlg, id)) return;
    for (auto& [fid, f] : d->fields)
        if (fid == id) {
            f = std::move(rule);
            return;
        }
    d->fields.emplace_back(id, std::move(rule));
}

template <class Rule>
const Rule* number_rule(window_id dlg, int id) {
    dialog_state* d = find(dlg);
    if (!d) return nullptr;
    for (const auto& [fid, f] : d->fields)
        if (fid == id) return std::get_if<Rule>(&f);
    return nullptr;
}

}  // namespace

void set_integer_field(window_id dlg, int id, integer_field rule) { set_number_field(dlg, id, std::move(rule)); }

std::optional<int> integer_field_value(window_id dlg, int id) {
    const integer_field* rule = number_rule<integer_field>(dlg, id);
    return rule ? field_value(dlg, *rule, id) : std::nullopt;
}

void set_real_field(window_id dlg, int id, real_field rule) { set_number_field(dlg, id, std::move(rule)); }

std::optional<double> real_field_value(window_id dlg, int id) {
    const real_field* rule = number_rule<real_field>(dlg, id);
    return rule ? field_value(dlg, *rule, id) : std::nullopt;
}

// ---------------------------------------------------------------- [SECTION] Item pictures

void set_list_item_picture(window_id dlg, int id, int index, const draw_context& picture) {
    auto* list = control_as<QListWidget>(dlg, id);
    if (!list || index < 0 || index >= list->count() || picture.width() <= 0 || picture.height() <= 0) return;
    QImage image(picture.width(), picture.height(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const colour c = picture.device_pixel(x, y).value_or(white);
            image.setPixel(x, y, qRgb(red_of(c), green_of(c), blue_of(c)));
        }
    list->item(index)->setIcon(QIcon(QPixmap::fromImage(image)));
    list->setIconSize(image.size());
}

bool list_item_has_picture(window_id dlg, int id, int index) {
    auto* list = control_as<QListWidget>(dlg, id);
    return list && index >= 0 && index < list->count() && !list->item(index)->icon().isNull();
}

}  // namespace mdr::gui
