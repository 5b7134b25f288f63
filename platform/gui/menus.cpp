// Menus of the GUI layer on Qt Widgets: the frame's menu bar and popup menus built from row
// tables, one QAction per tag (the tag in its data, the caption's bytes in a property), the
// menu loop and menu-opening events, and accelerator keys through an application event
// filter, so that they win over the menu bar's own mnemonics as the program expects.
//
// [SECTION] Per-frame state   [SECTION] Building   [SECTION] Menu bar   [SECTION] Items
// [SECTION] Popups   [SECTION] Accelerators
#include "platform/gui/menus.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <deque>
#include <exception>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/gui/dialogs.h"
#include "platform/gui/events.h"
#include "platform/gui/text_codec.h"
#include "platform/gui/widget_registry.h"
#include "platform/gui/windows.h"

namespace mdr::gui {

// ---------------------------------------------------------------- [SECTION] Per-frame state

namespace {

// The caption as the program gave it (bytes), read back by menu_item_caption.
constexpr char caption_property[] = "mdr_caption";

struct frame_menus {
    QPointer<QMainWindow> window;
    QPointer<QMenuBar> bar;
    std::unordered_map<int, QPointer<QAction>> items;  // by tag, submenu headings included
    std::vector<QPointer<QMenu>> headings;             // the menu bar's menus
    bool in_menu_loop = false;
    std::vector<accelerator_row> accelerators;
};

std::unordered_map<window_id, frame_menus>& all_frames() {
    static std::unordered_map<window_id, frame_menus> frames;
    return frames;
}

// The menus of a live frame; a record left by a destroyed window of the same id is dropped.
frame_menus* menus_of(window_id frame) {
    auto& frames = all_frames();
    auto it = frames.find(frame);
    if (it == frames.end()) return nullptr;
    QMainWindow* w = detail::frame_of(frame);
    if (!w || it->second.window != w) {
        frames.erase(it);
        return nullptr;
    }
    return &it->second;
}

frame_menus* make_menus_of(window_id frame) {
    if (frame_menus* m = menus_of(frame)) return m;
    QMainWindow* w = detail::frame_of(frame);
    if (!w) return nullptr;
    frame_menus& m = all_frames()[frame];
    m = frame_menus{};
    m.window = w;
    return &m;
}

event menu_event(int tag, int key_state) {
    event e;
    e.kind = event_kind::menu;
    e.tag = tag;
    e.key_state = key_state;
    return e;
}

event initmenu_event() {
    event e;
    e.kind = event_kind::initmenu;
    return e;
}

QAction* action_of(window_id frame, int tag) {
    frame_menus* m = menus_of(frame);
    if (!m) return nullptr;
    auto it = m->items.find(tag);
    return it == m->items.end() ? nullptr : it->second.data();
}

// ---------------------------------------------------------------- [SECTION] Building

// Called for each command item and each submenu made, to connect them.
struct build_hooks {
    std::function<void(QAction*)> on_command;
    std::function<void(QMenu*, int depth)> on_submenu;
};

void label(QAction* a, const menu_row& r) {
    // The text after the tab shows as the item's shortcut text; Qt reads "&" as Windows does.
    a->setText(detail::to_display_text(r.caption));
    a->setProperty(caption_property, QByteArray(r.caption.data(), static_cast<qsizetype>(r.caption.size())));
    a->setData(r.tag);
}

// Adds the rows from i on that belong at this depth to target (a menu bar or a menu);
// returns the first row after them. A row deeper than its place allows has no parent and is
// skipped.
std::size_t add_rows(QWidget* target, std::span<const menu_row> rows, std::size_t i, int depth,
                     const build_hooks& wiring, std::vector<QAction*>& made) {
    while (i < rows.size() && rows[i].depth >= depth) {
        const menu_row& r = rows[i++];
        if (r.depth > depth) continue;
        if (r.tag == separator_tag) {
            auto* s = new QAction(target);
            s->setSeparator(true);
            target->addAction(s);
            continue;
        }
        bool has_children = i < rows.size() && rows[i].depth == depth + 1;
        if (has_children) {
            auto* sub = new QMenu(target);
            label(sub->menuAction(), r);
            target->addAction(sub->menuAction());
            if (wiring.on_submenu) wiring.on_submenu(sub, depth);
            made.push_back(sub->menuAction());
            i = add_rows(sub, rows, i, depth + 1, wiring, made);
        } else {
            auto* a = new QAction(target);
            label(a, r);
            if (r.checked) {
                a->setCheckable(true);
                a->setChecked(true);
            }
            a->setEnabled(!r.grayed);
            target->addAction(a);
            if (wiring.on_command) wiring.on_command(a);
            made.push_back(a);
        }
    }
    return i;
}

// ---------------------------------------------------------------- [SECTION] Menu bar

void begin_menu_loop(window_id frame) {
    frame_menus* m = menus_of(frame);
    if (!m || m->in_menu_loop) return;
    m->in_menu_loop = true;
    detail::deliver(frame, native_event(native_message::menu_loop_start, 0));
    detail::deliver(frame, initmenu_event());
}

void end_menu_loop(window_id frame) {
    frame_menus* m = menus_of(frame);
    if (!m || !m->in_menu_loop) return;
    m->in_menu_loop = false;
    detail::deliver(frame, native_event(native_message::menu_loop_end, 0));
}

// Moving from one heading to the next closes one menu before the next opens, so the loop
// ends only when, after the current event, no menu of the bar is open.
void end_menu_loop_later(window_id frame, QMenuBar* bar) {
    QTimer::singleShot(0, bar, [frame] {
        frame_menus* m = menus_of(frame);
        if (!m) return;
        for (const QPointer<QMenu>& h : m->headings)
            if (h && h->isVisible()) return;
        end_menu_loop(frame);
    });
}

void command_chosen(window_id frame, QAction* a, bool checked_now) {
    // Qt switched a checkable item's mark itself; the program sets marks on its own.
    if (a->isCheckable()) {
        QSignalBlocker quiet(a);
        a->setChecked(!checked_now);
    }
    int key_state = detail::key_state_of(QGuiApplication::keyboardModifiers());
    int tag = a->data().toInt();
    end_menu_loop(frame);
    detail::deliver(frame, menu_event(tag, key_state));
}

}  // namespace

void set_window_menu(window_id frame, std::span<const menu_row> rows) {
    frame_menus* m = make_menus_of(frame);
    if (!m) return;
    auto* bar = new QMenuBar(m->window);
    bar->setNativeMenuBar(false);
    m->items.clear();
    m->headings.clear();

    build_hooks wiring;
    wiring.on_command = [frame](QAction* a) {
        QObject::connect(a, &QAction::triggered, a, [frame, a](bool checked) { command_chosen(frame, a, checked); });
    };
    wiring.on_submenu = [frame, bar, m](QMenu* menu, int depth) {
        if (depth != 0) return;
        m->headings.emplace_back(menu);
        QObject::connect(menu, &QMenu::aboutToShow, menu, [frame] { begin_menu_loop(frame); });
        QObject::connect(menu, &QMenu::aboutToHide, menu, [frame, bar] { end_menu_loop_later(frame, bar); });
    };
    std::vector<QAction*> made;
    add_rows(bar, rows, 0, 0, wiring, made);
    for (QAction* a : made) {
        int tag = a->data().toInt();
        if (tag != 0) m->items[tag] = a;
    }
    // A right press on the bar is a right press outside the client area, on the menu (5).
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(bar, &QMenuBar::customContextMenuRequested, bar, [frame, bar](const QPoint& at) {
        event e = native_event(native_message::nc_right_button, 5);
        const QPoint g = bar->mapToGlobal(at);
        e.x = g.x();
        e.y = g.y();
        detail::deliver(frame, e);
    });
    // The old bar, if any, is deleted later by the main window.
    m->window->setMenuBar(bar);
    m->bar = bar;
}

// ---------------------------------------------------------------- [SECTION] Items

bool user_choose_menu_item(window_id frame, int tag) {
    frame_menus* m = menus_of(frame);
    QAction* a = action_of(frame, tag);
    if (!m || !a) return false;
    const std::function<bool(const QMenu*)> holds = [&](const QMenu* menu) {
        for (QAction* item : menu->actions())
            if (item == a || (item->menu() && holds(item->menu()))) return true;
        return false;
    };
    for (const QPointer<QMenu>& h : m->headings)
        if (h && holds(h)) {
            // The toolkit closes the menu before the chosen item's command runs.
            h->popup(m->bar ? m->bar->mapToGlobal(QPoint(0, m->bar->height())) : QPoint());
            h->hide();
            break;
        }
    if (a->isEnabled() && a->isVisible()) a->trigger();
    return true;
}

bool menu_has_item(window_id frame, int tag) { return action_of(frame, tag) != nullptr; }

void set_menu_item_checked(window_id frame, int tag, bool checked) {
    QAction* a = action_of(frame, tag);
    if (!a) return;
    // Only a checked item is checkable, so unchecked items show no empty box.
    if (checked) {
        a->setCheckable(true);
        a->setChecked(true);
    } else {
        a->setChecked(false);
        a->setCheckable(false);
    }
}

void set_menu_item_enabled(window_id frame, int tag, bool enabled) {
    if (QAction* a = action_of(frame, tag)) a->setEnabled(enabled);
}

void set_menu_item_visible(window_id frame, int tag, bool visible) {
    if (QAction* a = action_of(frame, tag)) a->setVisible(visible);
}

bool menu_item_visible(window_id frame, int tag) {
    QAction* a = action_of(frame, tag);
    return a && a->isVisible();
}

void set_menu_item_caption(window_id frame, int tag, std::string_view caption) {
    QAction* a = action_of(frame, tag);
    if (!a) return;
    // The menu refresh sets every caption it owns each time the menu opens; an unchanged
    // caption must not cost a conversion and a relayout.
    const QByteArray now = a->property(caption_property).toByteArray();
    if (now.size() == static_cast<qsizetype>(caption.size()) && std::string_view(now.constData(), now.size()) == caption &&
        !now.isNull())
        return;
    a->setText(detail::to_display_text(caption));
    a->setProperty(caption_property, QByteArray(caption.data(), static_cast<qsizetype>(caption.size())));
}

bool menu_item_checked(window_id frame, int tag) {
    QAction* a = action_of(frame, tag);
    return a && a->isChecked();
}

bool menu_item_enabled(window_id frame, int tag) {
    QAction* a = action_of(frame, tag);
    return a && a->isEnabled();
}

std::string menu_item_caption(window_id frame, int tag) {
    QAction* a = action_of(frame, tag);
    if (!a) return {};
    return a->property(caption_property).toByteArray().toStdString();
}

// ---------------------------------------------------------------- [SECTION] Popups

namespace {
std::deque<int>& scripted_choices() {
    static std::deque<int> choices;
    return choices;
}


std::deque<int>& scripted_clicks() {
    static std::deque<int> rows;
    return rows;
}

std::vector<std::string>& shown_captions() {
    static std::vector<std::string> captions;
    return captions;
}

// Once the menu is up, notes its lines and clicks the row-th one as the mouse does.
void click_when_shown(QMenu* menu, int row) {
    QTimer::singleShot(0, menu, [menu, row] {
        shown_captions().clear();
        const QList<QAction*> lines = menu->actions();
        for (QAction* a : lines)
            shown_captions().push_back(a->isSeparator() ? std::string() : a->property(caption_property).toByteArray().toStdString());
        if (row < 0 || row >= lines.size() || lines.at(row)->isSeparator()) {
            menu->close();
            return;
        }
        const QPoint at = menu->actionGeometry(lines.at(row)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, menu->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, menu->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(menu, &release);
    });
}
}  // namespace

void script_popup_choice(int tag) { scripted_choices().push_back(tag); }
void script_popup_click(int row) { scripted_clicks().push_back(row); }
const std::vector<std::string>& shown_popup_captions() { return shown_captions(); }

int track_popup_menu(window_id owner, std::span<const menu_row> rows, int x, int y) {
    return track_popup_menu_aligned(owner, rows, x, y, false);
}

int track_popup_menu_aligned(window_id owner, std::span<const menu_row> rows, int x, int y, bool right_aligned) {
    if (!is_window(owner)) return 0;
    detail::deliver(owner, native_event(native_message::menu_loop_start, 1));
    int tag = 0;
    int key_state = 0;
    if (!scripted_choices().empty()) {
        tag = scripted_choices().front();
        scripted_choices().pop_front();
    } else {
        QMenu menu(detail::widget_of(owner));
        std::vector<QAction*> made;
        add_rows(&menu, rows, 0, 0, build_hooks{}, made);
        if (!scripted_clicks().empty()) {
            click_when_shown(&menu, scripted_clicks().front());
            scripted_clicks().pop_front();
        }
        const QPoint at = right_aligned ? QPoint(x - menu.sizeHint().width(), y) : QPoint(x, y);
        if (QAction* chosen = menu.exec(at)) tag = chosen->data().toInt();
        key_state = detail::key_state_of(QGuiApplication::keyboardModifiers());
    }
    detail::deliver(owner, native_event(native_message::menu_loop_end, 1));
    // Posted, as the command of a popup runs after the code that showed it has finished.
    if (tag > 0) post_event(owner, menu_event(tag, key_state));
    return tag > 0 ? tag : 0;
}

// ---------------------------------------------------------------- [SECTION] Accelerators

namespace {

bool takes_text(QWidget* w) {
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
        qobject_cast<QAbstractSpinBox*>(w))
        return true;
    auto* combo = qobject_cast<QComboBox*>(w);
    return combo && combo->isEditable();
}

// The frame whose accelerators a key pressed in widget w belongs to: the frame itself, or
// a window it owns. Open menus and dialogs keep their keys.
window_id accelerator_frame(QWidget* w) {
    QWidget* top = w->window();
    if (top->windowType() == Qt::Popup || qobject_cast<QDialog*>(top)) return no_window;
    // The program's dialogs: a modal one keeps every key; in a modeless one the keys typed
    // into a text field edit the field (Ctrl+A, Ctrl+C, Ctrl+V), the others reach the frame.
    // A key a field leaves comes again from its parents, so the field with the focus decides.
    QWidget* focused = top->focusWidget() ? top->focusWidget() : w;
    if (is_dialog(detail::id_of(top)) && (top->windowModality() != Qt::NonModal || takes_text(focused))) return no_window;
    // While a modal dialog runs, the windows it blocks run no command from a key either:
    // the key reaches this filter before the blocked window would drop it.
    if (QWindow* modal = QGuiApplication::modalWindow(); modal && modal != top->windowHandle()) return no_window;
    for (QWidget* t = top; t; t = t->parentWidget() ? t->parentWidget()->window() : nullptr) {
        for (auto& [id, m] : all_frames())
            if (m.window == t && !m.accelerators.empty()) return id;
    }
    return no_window;
}

const accelerator_row* find_accelerator(window_id frame, const QKeyEvent* ke) {
    frame_menus* m = menus_of(frame);
    if (!m) return nullptr;
    int key = detail::virtual_key(ke->key());
    if (key == 0) return nullptr;
    int state = detail::key_state_of(ke->modifiers());
    for (const accelerator_row& a : m->accelerators)
        if (a.key == key && a.key_state == state) return &a;
    return nullptr;
}

// As on the platform the program was written for: an accelerator of a menu item first lets
// the frame bring its menu up to date, and does nothing when the item is then grayed.
void run_accelerator(window_id frame, accelerator_row a) {
    if (menu_has_item(frame, a.tag)) {
        detail::deliver(frame, initmenu_event());
        if (!menu_item_enabled(frame, a.tag)) return;
    }
    detail::deliver(frame, menu_event(a.tag, a.key_state));
}

class accelerator_filter final : public QObject {
protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() != QEvent::KeyPress && ev->type() != QEvent::ShortcutOverride) return false;
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w) return false;
        // Escape in a dialog is the dialog's Cancel, whichever of its controls has the focus.
        if (static_cast<QKeyEvent*>(ev)->key() == Qt::Key_Escape && is_dialog(detail::id_of(w->window())))
            return false;
        window_id frame = accelerator_frame(w);
        if (frame == no_window) return false;
        const accelerator_row* a = find_accelerator(frame, static_cast<QKeyEvent*>(ev));
        if (!a) return false;
        if (ev->type() == QEvent::ShortcutOverride) {
            // Claims the key from the menu bar's mnemonics; it comes back as a key press.
            ev->accept();
            return true;
        }
        run_accelerator(frame, *a);
        return true;
    }
};

void install_accelerator_filter() {
    static QPointer<accelerator_filter> filter;
    if (filter || !QCoreApplication::instance()) return;
    filter = new accelerator_filter;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace

void set_accelerators(window_id frame, std::span<const accelerator_row> rows) {
    frame_menus* m = make_menus_of(frame);
    if (!m) return;
    m->accelerators.assign(rows.begin(), rows.end());
    install_accelerator_filter();
}

}  // namespace mdr::gui
