// The window core of the GUI layer on Qt Widgets: a registry of windows by id, each with
// one handler; Qt's events turned into the program's events; send, post, timers, capture,
// cursors and focus. Exceptions never cross from a handler into Qt.
//
// [SECTION] Registry   [SECTION] Client widget   [SECTION] Scroll bars   [SECTION] Frame filter
// [SECTION] Application   [SECTION] Windows   [SECTION] Input
#include "platform/gui/editor_events.h"
#include "platform/gui/full_screen.h"
#include "platform/gui/window_order.h"
#include "platform/gui/windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDropEvent>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLocale>
#include <QMainWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/application_name.h"
#include "platform/gui/keyboard_state.h"
#include "platform/gui/message_box.h"
#include "platform/gui/widget_registry.h"
#include "platform/heap_policy.h"

namespace mdr::gui {

// ---------------------------------------------------------------- [SECTION] Registry

namespace {

// Timers may be stopped from their own timeout handler, so they are deleted later.
struct timer_deleter {
    void operator()(QTimer* t) const {
        t->stop();
        t->deleteLater();
    }
};
using timer_ptr = std::unique_ptr<QTimer, timer_deleter>;

struct window_rec {
    window_id id = no_window;
    window_kind kind = window_kind::child;
    window_id parent = no_window;
    handler on_event;
    QPointer<QMainWindow> frame;  // frames only
    QPointer<QWidget> client;     // the widget the handler draws in and gets input from
    QPointer<QWidget> box;        // windows with scroll bars: holds the client and the bars
    QPointer<QScrollBar> bars[2];  // horizontal_bar, vertical_bar
    QImage backing;
    // The pixels backing shows, with rows as long as backing_room is wide: a resize within
    // the room keeps every pixel where it is.
    std::shared_ptr<uchar[]> backing_pixels;
    QSize backing_room;
    std::map<int, timer_ptr> timers;
    int cursor = arrow_cursor;
    bool painting = false;
    QRect drawn_while_painting;  // what the handler drew during a paint, shown after it where the paint did not reach
    QRegion needs_update;  // what the handler must paint; the rest of a paint only shows the backing
    bool destroying = false;
    timer_ptr move_size_end;  // top-level windows: fires when moving stops
    QRect before_full_screen;  // frames: the outer rectangle to go back to
    bool maximized_before_full_screen = false;
};

std::unordered_map<window_id, std::unique_ptr<window_rec>>& registry() {
    static std::unordered_map<window_id, std::unique_ptr<window_rec>> r;
    return r;
}

window_id next_id = 1;
window_id capture_owner = no_window;
std::deque<std::pair<window_id, event>> posted;
// Calls posted to run after the current event (see post_call), behind the posted events.
std::deque<std::function<void()>> posted_calls;
bool drain_scheduled = false;
// Calls that wait until no modal box or dialog is open (see post_call_after_modal).
std::deque<std::function<void()>> after_modal_calls;
std::function<void()> after_event_routine;
std::function<void()> before_paint_routine;
int hold_depth = 0;
std::deque<std::pair<window_id, event>> held;

window_rec* rec_of(window_id w) {
    auto it = registry().find(w);
    return it == registry().end() || it->second->destroying ? nullptr : it->second.get();
}

// The widget that is the window as its parent or the screen sees it.
QWidget* top_widget(const window_rec* r) {
    if (r->frame) return r->frame.data();
    return r->box ? r->box.data() : r->client.data();
}

gui::event mouse_event(event_kind kind, const QMouseEvent* me) {
    gui::event e;
    e.kind = kind;
    e.x = static_cast<int>(me->position().x());
    e.y = static_cast<int>(me->position().y());
    e.key_state = detail::key_state_of(me->modifiers());
    if (kind == event_kind::mousemove) {
        e.button = (me->buttons() & Qt::LeftButton ? 1 : 0) | (me->buttons() & Qt::RightButton ? 2 : 0) |
                   (me->buttons() & Qt::MiddleButton ? 4 : 0);
    } else {
        e.button = me->button() == Qt::RightButton ? 1 : me->button() == Qt::MiddleButton ? 2 : 0;
    }
    return e;
}

// The full names of the dropped local files, one a line, as the file system spells them.
std::string dropped_local_files(const QMimeData* data) {
    std::string names;
    if (!data || !data->hasUrls()) return names;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        QByteArray name = url.toLocalFile().toLocal8Bit();
        if (name.isEmpty() || name.contains('\n')) continue;
        names.append(name.constData(), static_cast<std::size_t>(name.size()));
        names.push_back('\n');
    }
    return names;
}

// x carries the sideways turn, which the native message has no room for.
gui::event wheel_event(const QWheelEvent* we) {
    gui::event e = native_event(native_message::mouse_wheel, we->angleDelta().y(), detail::key_state_of(we->modifiers()));
    e.x = we->angleDelta().x();
    return e;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Client widget

namespace {

// The move of a window's widget, when it is the top-level window (a tool window).
void report_move(window_id id, const QWidget* w) {
    if (!w->isWindow() || rec_of(id) == nullptr) return;
    gui::event e;
    e.kind = event_kind::move;
    e.x = w->x();
    e.y = w->y();
    detail::deliver(id, e);
}

// The widget behind a window: delivers Qt's input and paint events to the handler and
// shows the backing image.

// Lets the handler paint what is due within area into the backing image; false when the
// window went away meanwhile. The screen shows only area of it now: what the handler drew
// beyond area (the rest of the bounding box it was asked to paint, a figure it finished
// outside) gets a showing of its own.
long long area_of(const QRect& a) { return static_cast<long long>(a.width()) * a.height(); }

// The boxes a due region is painted in. Usually one box round it all; but small areas
// scattered over a large window (Objects blinking across the view) are painted each in its
// own box, since one box round them would repaint nearly the whole window.
std::vector<QRect> boxes_to_paint(const QRegion& due) {
    // Each box costs a pass over the drawing: many boxes, or boxes that cover most of the
    // window anyway, are painted as one. A region of very many pieces is not worth merging.
    constexpr std::size_t most_boxes = 128;
    constexpr int most_pieces = 8 * static_cast<int>(most_boxes);
    const QRect whole = due.boundingRect();
    if (due.rectCount() < 2 || due.rectCount() > most_pieces) return {whole};
    std::vector<QRect> parts;
    for (const QRect& q : due) {
        QRect grown = q;
        // A box merges with those it overlaps or nearly touches while little is painted twice.
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < parts.size(); ++i) {
                const QRect u = parts[i] | grown;
                if (area_of(u) * 4 <= (area_of(parts[i]) + area_of(grown)) * 5 + 64) {
                    grown = u;
                    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
                    merged = true;
                    break;
                }
            }
        }
        parts.push_back(grown);
    }
    long long painted = 0;
    for (const QRect& p : parts) painted += area_of(p);
    if (parts.size() == 1 || parts.size() > most_boxes || painted * 3 > area_of(whole)) return {whole};
    return parts;
}

bool paint_due(window_id id, const QRegion& area) {
    window_rec* r = rec_of(id);
    if (!r) return false;
    const QRegion due = r->needs_update.intersected(area);
    if (due.isEmpty()) return true;
    // The handler paints whole boxes: nothing in them stays due.
    for (const QRect& a : boxes_to_paint(due)) {
        r->needs_update -= a;
        gui::event e;
        e.kind = event_kind::update;
        e.left = a.left();
        e.top = a.top();
        e.right = a.right() + 1;
        e.bottom = a.bottom() + 1;
        r->painting = true;
        detail::deliver(id, e);
        if (!(r = rec_of(id))) return false;
        r->painting = false;
    }
    const QRegion beyond = QRegion(std::exchange(r->drawn_while_painting, QRect())) - area;
    if (!beyond.isEmpty()) r->client->update(beyond);
    return true;
}

// A popup (a tip) takes no input. The window system is told to let the mouse through it, but
// an event that reaches it all the same goes on to the widget under it in its owner's window
// (or to the widget holding the mouse), so that a tip never swallows the click meant for
// what it covers. False when id is no popup.
bool pass_mouse_through(window_id id, const QMouseEvent* me) {
    window_rec* r = rec_of(id);
    if (!r || r->kind != window_kind::popup || !r->client) return false;
    QWidget* owner = r->client->parentWidget();
    const QPoint global = me->globalPosition().toPoint();
    QWidget* target = QWidget::mouseGrabber();
    if (!target || target == r->client) {
        if (!owner) return true;
        target = owner->childAt(owner->mapFromGlobal(global));
        if (!target) target = owner;
    }
    const QPointF local = target->mapFromGlobal(me->globalPosition());
    QMouseEvent passed(me->type(), local, local, me->globalPosition(), me->button(), me->buttons(), me->modifiers());
    QCoreApplication::sendEvent(target, &passed);
    return true;
}

// Pixels for an image of size, uninitialised; none when there is no memory for them.
std::shared_ptr<uchar[]> backing_pixels_for(QSize size) {
    return std::shared_ptr<uchar[]>(new (std::nothrow) uchar[static_cast<std::size_t>(size.width()) * 4 * size.height()]);
}

// Gives the window's backing image the size wanted: the old picture where it reaches,
// white beyond it. A window that grows gets room for the screen, so that the resizes of a
// start reuse the pages already touched instead of filling a new image each time. Without
// memory the image is none, as a toolkit image that cannot be made.
void size_backing(window_rec* r, QSize wanted) {
    wanted = wanted.expandedTo(QSize(1, 1));
    const QImage old =
        r->backing.format() == QImage::Format_RGB32 ? r->backing : r->backing.convertToFormat(QImage::Format_RGB32);
    const int kept_width = old.isNull() ? 0 : std::min(old.width(), wanted.width());
    const int kept_height = old.isNull() ? 0 : std::min(old.height(), wanted.height());
    std::shared_ptr<uchar[]> pixels = r->backing_pixels;
    if (!pixels || wanted.width() > r->backing_room.width() || wanted.height() > r->backing_room.height()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        r->backing_room = pixels && screen ? wanted.expandedTo(screen->size()) : wanted;
        pixels = backing_pixels_for(r->backing_room);
        if (!pixels && r->backing_room != wanted) pixels = backing_pixels_for(r->backing_room = wanted);
        if (!pixels) {
            r->backing = QImage();
            r->backing_pixels.reset();
            r->backing_room = QSize();
            return;
        }
    }
    const auto stride = static_cast<qsizetype>(r->backing_room.width()) * 4;
    // The rows shown are written whole below (white, or the old picture): fresh pixels get
    // their pages mapped in one call rather than one fault each.
    if (pixels != r->backing_pixels) populate_pages(pixels.get(), static_cast<std::size_t>(stride) * wanted.height());
    // The old picture stays in place unless new pixels were taken or the image had been
    // copied off them.
    const bool in_place = !old.isNull() && old.constBits() == pixels.get() && old.bytesPerLine() == stride;
    for (int y = 0; y < wanted.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(pixels.get() + y * stride);
        int from = 0;
        if (y < kept_height) {
            if (!in_place) std::memcpy(line, old.constScanLine(y), static_cast<std::size_t>(kept_width) * 4);
            from = kept_width;
        }
        std::fill(line + from, line + wanted.width(), quint32{0xFFFFFFFF});
    }
    r->backing_pixels = pixels;
    // Each image made on the pixels holds them until it goes.
    r->backing = QImage(
        pixels.get(), wanted.width(), wanted.height(), stride, QImage::Format_RGB32,
        [](void* held) { delete static_cast<std::shared_ptr<uchar[]>*>(held); }, new std::shared_ptr<uchar[]>(pixels));
}

class client_widget final : public QWidget {
public:
    client_widget(window_id id, QWidget* parent) : QWidget(parent), id_(id) {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAcceptDrops(true);
    }

protected:
    void paintEvent(QPaintEvent* pe) override {
        window_rec* r = rec_of(id_);
        if (!r) return;
        // What lies outside the client area can never be painted: it stops being due.
        r->needs_update &= QRegion(rect());
        if (detail::handlers_held()) {
            // The region stays due; it is painted when the hold ends.
            QPainter p(this);
            p.drawImage(pe->rect().topLeft(), r->backing, pe->rect());
            return;
        }
        // The toolkit clips this paint to the event's region, not to its bounding box.
        if (!paint_due(id_, pe->region())) return;
        r = rec_of(id_);
        QPainter p(this);
        p.drawImage(pe->rect().topLeft(), r->backing, pe->rect());
    }
    void resizeEvent(QResizeEvent*) override {
        window_rec* r = rec_of(id_);
        if (!r) return;
        if (r->backing.size() != size().expandedTo(QSize(1, 1))) size_backing(r, size());
        r->needs_update = QRegion(rect());  // a resized window is painted afresh
        gui::event e;
        e.kind = event_kind::size;
        e.x = width();
        e.y = height();
        detail::deliver(id_, e);
    }
    void moveEvent(QMoveEvent*) override { report_move(id_, this); }
    void mousePressEvent(QMouseEvent* me) override { mouse(event_kind::mousedown, me); }
    void mouseReleaseEvent(QMouseEvent* me) override { mouse(event_kind::mouseup, me); }
    void mouseMoveEvent(QMouseEvent* me) override { mouse(event_kind::mousemove, me); }
    void mouseDoubleClickEvent(QMouseEvent* me) override { mouse(event_kind::mousedbl, me); }
    void wheelEvent(QWheelEvent* we) override {
        detail::deliver(id_, wheel_event(we));
    }
    // Only local files are taken: a dropped web address is no file of this machine.
    void dragEnterEvent(QDragEnterEvent* de) override {
        if (!dropped_local_files(de->mimeData()).empty()) de->acceptProposedAction();
    }
    void dropEvent(QDropEvent* de) override {
        std::string names = dropped_local_files(de->mimeData());
        if (names.empty()) return;
        de->acceptProposedAction();
        gui::event e = native_event(native_message::dropped_files);
        e.text = std::move(names);
        detail::deliver(id_, e);
    }
    void keyPressEvent(QKeyEvent* ke) override {
        if (detail::offer_help_key(id_, ke)) return;  // F1 asks for help, as a native request
        int vk = detail::virtual_key(ke->key());
        gui::event e;
        e.kind = event_kind::keydown;
        e.key = vk;
        e.key_state = detail::key_state_of(ke->modifiers());
        QString text = ke->text();
        // The typed text tells the case Caps Lock gives, which the key code does not.
        e.text = text.toStdString();
        note_typed_key(e.key_state, e.text);
        if (vk) detail::deliver(id_, e);
        if (!text.isEmpty() && text[0].isPrint() && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            gui::event c;
            c.kind = event_kind::character;
            c.key = text[0].unicode() < 256 ? text[0].unicode() : '?';
            c.key_state = e.key_state;
            c.text = text.toStdString();
            if (rec_of(id_)) detail::deliver(id_, c);
        }
    }
    void keyReleaseEvent(QKeyEvent* ke) override {
        gui::event e;
        e.kind = event_kind::keyup;
        e.key = detail::virtual_key(ke->key());
        e.key_state = detail::key_state_of(ke->modifiers());
        if (e.key) detail::deliver(id_, e);
    }
    void focusInEvent(QFocusEvent*) override {
        gui::event e;
        e.kind = event_kind::getfocus;
        detail::deliver(id_, e);
    }
    void focusOutEvent(QFocusEvent*) override {
        gui::event e;
        e.kind = event_kind::losefocus;
        detail::deliver(id_, e);
    }
    void closeEvent(QCloseEvent* ce) override;  // tool windows

private:
    void mouse(event_kind kind, QMouseEvent* me) {
        if (!pass_mouse_through(id_, me)) detail::deliver(id_, mouse_event(kind, me));
    }

    window_id id_;
};

// Asks the handler; a handled close request keeps the window. Otherwise it is destroyed.
void close_request(window_id id, QCloseEvent* ce) {
    if (detail::handlers_held()) {
        // A long task is running: the window stays, and the user may close it afterwards.
        ce->ignore();
        return;
    }
    gui::event e;
    e.kind = event_kind::closerequest;
    result r = detail::deliver(id, e);
    ce->ignore();
    if (!r && rec_of(id)) destroy_window(id);
}

void client_widget::closeEvent(QCloseEvent* ce) { close_request(id_, ce); }

// The moving and sizing of a top-level window ends when no move or size came for a while.
void note_move_or_size(window_rec* r) {
    if (!r->move_size_end) {
        r->move_size_end = timer_ptr(new QTimer);
        r->move_size_end->setSingleShot(true);
        window_id id = r->id;
        QObject::connect(r->move_size_end.get(), &QTimer::timeout,
                         [id] { detail::deliver(id, native_event(native_message::move_size_end)); });
    }
    r->move_size_end->start(300);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Scroll bars

namespace {

gui::event scroll_event(int bar, int code, int pos) {
    gui::event e;
    e.kind = event_kind::scroll;
    e.button = bar;
    e.notify = code;
    e.x = pos;
    return e;
}

int scroll_code_of(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub: return scroll_code::line_up;
        case QAbstractSlider::SliderSingleStepAdd: return scroll_code::line_down;
        case QAbstractSlider::SliderPageStepSub: return scroll_code::page_up;
        case QAbstractSlider::SliderPageStepAdd: return scroll_code::page_down;
        case QAbstractSlider::SliderToMinimum: return scroll_code::top;
        case QAbstractSlider::SliderToMaximum: return scroll_code::bottom;
        default: return -1;  // the thumb's moves are reported by its own signals
    }
}

// A bar that reports what the user does and leaves moving the thumb to the program, as
// the original platform's bars do. A dragged thumb follows the mouse and springs back on
// release unless the program sets the position.
class program_scroll_bar final : public QScrollBar {
public:
    program_scroll_bar(window_id id, int bar, QWidget* parent)
        : QScrollBar(bar == horizontal_bar ? Qt::Horizontal : Qt::Vertical, parent), id_(id), bar_(bar) {
        setTracking(false);
        setFocusPolicy(Qt::NoFocus);
        // The toolkit's own menu would set positions without telling the program.
        setContextMenuPolicy(Qt::NoContextMenu);
        connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
            setSliderPosition(value());
            int code = scroll_code_of(action);
            if (code >= 0) detail::deliver(id_, scroll_event(bar_, code, value()));
        });
        connect(this, &QAbstractSlider::sliderMoved, this,
                [this](int pos) { detail::deliver(id_, scroll_event(bar_, scroll_code::thumb_track, pos)); });
        connect(this, &QAbstractSlider::sliderReleased, this, [this] {
            detail::deliver(id_, scroll_event(bar_, scroll_code::thumb_position, sliderPosition()));
        });
    }

protected:
    void mouseReleaseEvent(QMouseEvent* me) override {
        QScrollBar::mouseReleaseEvent(me);
        if (rec_of(id_)) detail::deliver(id_, scroll_event(bar_, scroll_code::end_scroll, value()));
    }
    // A wheel turn over a bar is the window's wheel turn, as over its client area.
    void wheelEvent(QWheelEvent* we) override {
        detail::deliver(id_, wheel_event(we));
    }

private:
    window_id id_;
    int bar_;
};

// Puts the client area and the bars into the box: the vertical bar on the right, the
// horizontal one at the bottom, the corner left empty.
void place_scroll_bars(window_rec* r) {
    if (!r->box || !r->bars[0] || !r->bars[1]) return;
    int extent = r->box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, r->bars[1]);
    int w = std::max(1, r->box->width() - extent), h = std::max(1, r->box->height() - extent);
    r->client->setGeometry(0, 0, w, h);
    r->bars[vertical_bar]->setGeometry(w, 0, extent, h);
    r->bars[horizontal_bar]->setGeometry(0, h, w, extent);
}

// The box behind a window with scroll bars; as a top-level tool window it also takes the
// window's move and close request.
class scroll_box final : public QWidget {
public:
    scroll_box(window_id id, QWidget* parent) : QWidget(parent), id_(id) {}

protected:
    void resizeEvent(QResizeEvent*) override {
        if (window_rec* r = rec_of(id_)) place_scroll_bars(r);
    }
    void moveEvent(QMoveEvent*) override { report_move(id_, this); }
    void closeEvent(QCloseEvent* ce) override { close_request(id_, ce); }

private:
    window_id id_;
};

// Gives the window a box with its two bars, the client widget moved inside it.
void add_scroll_bars(window_rec* r) {
    if (r->frame) r->frame->takeCentralWidget();  // setting a new one would delete the client
    QWidget* holder = r->client->parentWidget();
    auto* box = new scroll_box(r->id, holder);
    if (r->client->isWindow()) {
        box->setWindowFlags(r->client->windowFlags());
        box->setWindowTitle(r->client->windowTitle());
    }
    box->setGeometry(r->client->geometry());
    r->client->setParent(box);
    r->client->setWindowFlags(Qt::Widget);
    r->client->show();
    r->box = box;
    r->bars[horizontal_bar] = new program_scroll_bar(r->id, horizontal_bar, box);
    r->bars[vertical_bar] = new program_scroll_bar(r->id, vertical_bar, box);
    if (r->frame) r->frame->setCentralWidget(box);
    place_scroll_bars(r);
}

QScrollBar* bar_of(window_id w, int bar) {
    window_rec* r = rec_of(w);
    if (!r || (bar != horizontal_bar && bar != vertical_bar)) return nullptr;
    return r->bars[bar].data();
}

}  // namespace

QScrollBar* detail::scroll_bar_of(window_id w, int bar) { return bar_of(w, bar); }

void set_scroll_range(window_id w, int bar, int min, int max) {
    if (QScrollBar* b = bar_of(w, bar)) b->setRange(min, max);
}

void set_scroll_pos(window_id w, int bar, int pos) {
    if (QScrollBar* b = bar_of(w, bar)) b->setValue(pos);
}

int scroll_pos(window_id w, int bar) {
    QScrollBar* b = bar_of(w, bar);
    return b ? b->value() : 0;
}

// ---------------------------------------------------------------- [SECTION] Captioned windows

namespace {

constexpr int caption_border = 4;
constexpr int caption_title = 20;
constexpr int caption_min_width = 120;

// The title bar and sizing border of a captioned child window, drawn by the layer: the
// toolkit's own window decorations belong to top-level windows only.
class caption_box final : public QWidget {
public:
    caption_box(window_id id, QWidget* parent) : QWidget(parent), id_(id) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    bool titled = true;
    bool close_only = false;  // the close box without the minimise and maximise boxes
    bool active = false;
    int state = 0;  // 0 restored, 1 minimised, 2 maximised
    QRect normal;   // the restored rectangle while minimised or maximised

    int title_height() const { return titled ? caption_title : 0; }
    QRect client_area() const {
        return QRect(caption_border, caption_border + title_height(), std::max(1, width() - 2 * caption_border),
                     std::max(1, height() - 2 * caption_border - title_height()));
    }
    void place_client() {
        window_rec* r = rec_of(id_);
        if (r && r->client) r->client->setGeometry(client_area());
    }
    void change_state(int to);
    void request_close() {
        QCloseEvent ce;
        close_request(id_, &ce);
    }

protected:
    void resizeEvent(QResizeEvent*) override { place_client(); }
    void changeEvent(QEvent* ce) override {
        if (ce->type() == QEvent::WindowTitleChange) update();
        QWidget::changeEvent(ce);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QPalette& pal = palette();
        p.fillRect(rect(), pal.color(QPalette::Window));
        p.setPen(pal.color(QPalette::Dark));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        if (!titled) return;
        QRect bar = title_bar();
        p.fillRect(bar, active ? pal.color(QPalette::Active, QPalette::Highlight) : pal.color(QPalette::Mid));
        p.setPen(active ? pal.color(QPalette::Active, QPalette::HighlightedText) : pal.color(QPalette::WindowText));
        QRect text = bar.adjusted(4, 0, -(3 - first_box()) * caption_title, 0);
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(windowTitle(), Qt::ElideRight, text.width()));
        for (int b = first_box(); b < 3; ++b) {
            QRect box = button(b).adjusted(2, 2, -2, -2);
            p.drawRect(box.adjusted(0, 0, -1, -1));
            QRect in = box.adjusted(3, 3, -4, -4);
            if (b == 0) p.drawLine(in.bottomLeft(), in.bottomRight());
            if (b == 1) p.drawRect(in);
            if (b == 2) {
                p.drawLine(in.topLeft(), in.bottomRight());
                p.drawLine(in.bottomLeft(), in.topRight());
            }
        }
    }
    void mousePressEvent(QMouseEvent* me) override {
        if (me->button() != Qt::LeftButton) return;
        const QPoint at = me->position().toPoint();
        for (int b = first_box(); b < 3; ++b)
            if (titled && button(b).contains(at)) {
                pressed_button_ = b;
                return;
            }
        edges_ = state == 0 ? edges_at(at) : 0;
        moving_ = edges_ == 0 && titled && title_bar().contains(at) && state != 2;
        grab_ = me->globalPosition().toPoint();
        start_ = geometry();
        dragged_ = false;
    }
    void mouseMoveEvent(QMouseEvent* me) override {
        const QPoint at = me->position().toPoint();
        if (!(me->buttons() & Qt::LeftButton)) {
            int e = state == 0 ? edges_at(at) : 0;
            setCursor(e == 5 || e == 10 ? Qt::SizeFDiagCursor
                      : e == 6 || e == 9 ? Qt::SizeBDiagCursor
                      : e & 3            ? Qt::SizeHorCursor
                      : e                ? Qt::SizeVerCursor
                                         : Qt::ArrowCursor);
            return;
        }
        if (!moving_ && edges_ == 0) return;
        const QPoint d = me->globalPosition().toPoint() - grab_;
        QRect g = start_;
        if (moving_) {
            g.translate(d);
            if (QWidget* pw = parentWidget()) {
                // The title bar stays where the mouse can take it again.
                g.moveLeft(std::clamp(g.left(), 40 - g.width(), std::max(0, pw->width() - 40)));
                g.moveTop(std::clamp(g.top(), 0, std::max(0, pw->height() - caption_title)));
            }
        } else {
            const int min_h = 2 * caption_border + title_height() + 20;
            if (edges_ & 1) g.setLeft(std::min(g.left() + d.x(), g.right() - caption_min_width));
            if (edges_ & 2) g.setRight(std::max(g.right() + d.x(), g.left() + caption_min_width));
            if (edges_ & 4) g.setTop(std::min(g.top() + d.y(), g.bottom() - min_h));
            if (edges_ & 8) g.setBottom(std::max(g.bottom() + d.y(), g.top() + min_h));
        }
        dragged_ = true;
        setGeometry(g);
    }
    void mouseReleaseEvent(QMouseEvent* me) override {
        if (me->button() != Qt::LeftButton) return;
        const int b = pressed_button_;
        pressed_button_ = -1;
        if (b >= 0 && button(b).contains(me->position().toPoint())) {
            if (b == 2) return request_close();
            change_state(b == 0 ? (state == 1 ? 0 : 1) : (state == 2 ? 0 : 2));
            return;
        }
        const bool ended = dragged_;
        moving_ = false;
        edges_ = 0;
        dragged_ = false;
        if (ended) detail::deliver(id_, native_event(native_message::move_size_end));
    }
    void mouseDoubleClickEvent(QMouseEvent* me) override {
        if (!close_only && titled && title_bar().contains(me->position().toPoint()) && state != 1)
            change_state(state == 2 ? 0 : 2);
    }
    void closeEvent(QCloseEvent* ce) override { close_request(id_, ce); }

public:
    QRect title_bar() const {
        return QRect(caption_border, caption_border, width() - 2 * caption_border, caption_title);
    }
    // b: 0 minimise, 1 maximise, 2 close, from the left.
    QRect button(int b) const {
        QRect bar = title_bar();
        return QRect(bar.right() + 1 - (3 - b) * caption_title, bar.top(), caption_title, caption_title);
    }

private:
    int first_box() const { return close_only ? 2 : 0; }
    // Bits 1 left, 2 right, 4 top, 8 bottom of the sizing border under the point.
    int edges_at(QPoint at) const {
        const int grip = caption_border + 2;
        int e = 0;
        if (at.x() < grip) e |= 1;
        if (at.x() >= width() - grip) e |= 2;
        if (at.y() < caption_border) e |= 4;
        if (at.y() >= height() - grip) e |= 8;
        return e;
    }

    window_id id_;
    int pressed_button_ = -1;
    int edges_ = 0;
    bool moving_ = false;
    bool dragged_ = false;
    QPoint grab_;
    QRect start_;
};

caption_box* caption_of(window_id w) {
    window_rec* r = rec_of(w);
    return r ? dynamic_cast<caption_box*>(r->box.data()) : nullptr;
}

void caption_box::change_state(int to) {
    if (to == state) return;
    QWidget* pw = parentWidget();
    if (state == 0) normal = geometry();
    state = to;
    window_rec* r = rec_of(id_);
    if (to == 0) setGeometry(normal);
    if (to == 2 && pw) setGeometry(pw->rect());
    if (to == 1 && pw) {
        const int h = 2 * caption_border + caption_title;
        setGeometry(0, pw->height() - h, std::min(pw->width(), 4 * caption_min_width / 3), h);
    }
    if (r && r->client) r->client->setVisible(to != 1);
    raise();
    gui::event e = native_event(native_message::size, to);
    if (r && r->client) {
        e.x = r->client->width();
        e.y = r->client->height();
    }
    detail::deliver(id_, e);
}

// Wraps the window's client in its caption box.
void add_caption(window_rec* r, QWidget* parent, const window_spec& desc) {
    auto* box = new caption_box(r->id, parent);
    box->close_only = desc.close_box_only;
    box->setWindowTitle(QString::fromStdString(desc.title));
    box->setGeometry(r->client->geometry());
    r->client->setParent(box);
    r->client->show();
    r->box = box;
    box->place_client();
}

}  // namespace

bool is_minimized(window_id w) {
    caption_box* c = caption_of(w);
    return c && c->state == 1;
}
void maximize_window(window_id w) {
    if (caption_box* c = caption_of(w)) c->change_state(2);
}
void minimize_window(window_id w) {
    if (caption_box* c = caption_of(w)) c->change_state(1);
}
void restore_window(window_id w) {
    if (caption_box* c = caption_of(w)) c->change_state(0);
}

void set_caption_active(window_id w, bool active) {
    caption_box* c = caption_of(w);
    if (!c || c->active == active) return;
    c->active = active;
    c->update();
}

bool caption_active(window_id w) {
    caption_box* c = caption_of(w);
    return c && c->active;
}

void set_captioned(window_id w, bool captioned) {
    caption_box* c = caption_of(w);
    if (!c || c->titled == captioned) return;
    if (!captioned) c->change_state(0);
    c->titled = captioned;
    c->place_client();
    c->update();
}

bool is_captioned(window_id w) {
    caption_box* c = caption_of(w);
    return c && c->titled;
}

screen_rect bordered_client_rect(const screen_rect& outer) {
    return {outer.left + caption_border, outer.top + caption_border, outer.right - caption_border,
            outer.bottom - caption_border};
}

bool has_sizing_border(window_id w) { return caption_of(w) != nullptr; }

screen_rect captioned_client_rect(const screen_rect& outer) {
    return {outer.left + caption_border, outer.top + caption_border + caption_title, outer.right - caption_border,
            outer.bottom - caption_border};
}

screen_rect captioned_outer_rect(const screen_rect& client) {
    return {client.left - caption_border, client.top - caption_border - caption_title, client.right + caption_border,
            client.bottom + caption_border};
}

void drag_caption(window_id w, caption_part part, int dx, int dy) {
    caption_box* c = caption_of(w);
    if (!c) return;
    const QPoint at = part == caption_part::title        ? QPoint(c->title_bar().left() + 8, c->title_bar().center().y())
                      : part == caption_part::close_box ? c->button(2).center()
                                                        : QPoint(c->width() - 2, c->height() - 2);
    const QPoint to = at + QPoint(dx, dy);
    const QPoint global = c->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c, &press);
    if (part != caption_part::close_box) {
        QMouseEvent move(QEvent::MouseMove, to, global + (to - at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c, &move);
    }
    // The release lands where the mouse went: the box is moved or sized under it by then.
    if (!(c = caption_of(w))) return;
    const QPoint end = c->mapFromGlobal(global + (to - at));
    QMouseEvent release(QEvent::MouseButtonRelease, end, global + (to - at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(c, &release);
}

// ---------------------------------------------------------------- [SECTION] Frame filter

namespace {

// The frame's own top-level events: its move, its close request, its state changes.
class frame_window final : public QMainWindow {
public:
    explicit frame_window(window_id id) : id_(id) {}

    // The frame's place is asked for as its outer rectangle, decorations included, as the
    // settings store it; the toolkit sizes the inside, and the decorations are known only
    // once the window manager has put them on.
    void want_outer(const QRect& outer) {
        move(outer.topLeft());
        resize(outer.size());
        wanted_outer_ = outer;
    }

protected:
    void moveEvent(QMoveEvent*) override {
        fit_wanted_outer();
        window_rec* r = rec_of(id_);
        if (!r) return;
        note_move_or_size(r);
        gui::event e;
        e.kind = event_kind::move;
        e.x = x();
        e.y = y();
        detail::deliver(id_, e);
    }
    void resizeEvent(QResizeEvent* re) override {
        QMainWindow::resizeEvent(re);
        fit_wanted_outer();
        if (window_rec* r = rec_of(id_)) note_move_or_size(r);
    }
    void closeEvent(QCloseEvent* ce) override { close_request(id_, ce); }

private:
    // Once the decorations show, the inside shrinks by them, so a start with the stored
    // rectangle does not grow the frame by its decorations each time.
    void fit_wanted_outer() {
        if (!wanted_outer_ || !isVisible() || isMaximized()) return;
        const QRect outer = frameGeometry(), inside = geometry();
        if (outer == inside) return;
        const QRect wanted = *wanted_outer_;
        wanted_outer_.reset();
        move(wanted.topLeft());
        resize(std::max(1, wanted.width() - (outer.width() - inside.width())),
               std::max(1, wanted.height() - (outer.height() - inside.height())));
    }

    window_id id_;
    std::optional<QRect> wanted_outer_;
};

}  // namespace

namespace detail {

int key_state_of(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= shift_key;
    if (m & Qt::ControlModifier) s |= control_key;
    if (m & Qt::AltModifier) s |= alt_key;
    return s;
}

int virtual_key(int qt_key) {
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return 'A' + (qt_key - Qt::Key_A);
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return '0' + (qt_key - Qt::Key_0);
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24) return 0x70 + (qt_key - Qt::Key_F1);
    switch (qt_key) {
        case Qt::Key_Backspace: return 0x08;
        case Qt::Key_Tab: return 0x09;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 0x0D;
        case Qt::Key_Shift: return 0x10;
        case Qt::Key_Control: return 0x11;
        case Qt::Key_Alt: return 0x12;
        case Qt::Key_Escape: return 0x1B;
        case Qt::Key_Space: return 0x20;
        case Qt::Key_PageUp: return 0x21;
        case Qt::Key_PageDown: return 0x22;
        case Qt::Key_End: return 0x23;
        case Qt::Key_Home: return 0x24;
        case Qt::Key_Left: return 0x25;
        case Qt::Key_Up: return 0x26;
        case Qt::Key_Right: return 0x27;
        case Qt::Key_Down: return 0x28;
        case Qt::Key_Insert: return 0x2D;
        case Qt::Key_Delete: return 0x2E;
        case Qt::Key_Plus: return 0x6B;
        case Qt::Key_Minus: return 0x6D;
        case Qt::Key_Equal: return 0xBB;
        case Qt::Key_Menu: return 0x5D;
        default: return 0;
    }
}

Qt::KeyboardModifiers modifiers_of(int key_state) {
    Qt::KeyboardModifiers m;
    if (key_state & shift_key) m |= Qt::ShiftModifier;
    if (key_state & control_key) m |= Qt::ControlModifier;
    if (key_state & alt_key) m |= Qt::AltModifier;
    return m;
}

int qt_key_of(int vk) {
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return vk;
    for (int k = Qt::Key_Escape; k <= Qt::Key_Direction_R; ++k)
        if (virtual_key(k) == vk) return k;
    for (int k = Qt::Key_Space; k <= Qt::Key_AsciiTilde; ++k)
        if (virtual_key(k) == vk) return k;
    return 0;
}

result deliver(window_id w, const gui::event& e) {
    if (hold_depth > 0) {
        if (e.kind != event_kind::timer) held.emplace_back(w, e);
        return std::nullopt;
    }
    return send_guarded(w, e);
}

bool deliver_help(window_id w, const gui::event& e) {
    if (hold_depth > 0) return false;
    // Parents nest a few deep (a control in a dialog over a text window over the frame).
    for (int depth = 0; depth < 8 && w != no_window; ++depth) {
        const window_id up = parent_window(w);
        if (send_guarded(w, e)) return true;
        w = up;
    }
    return false;
}

namespace {

// Runs work; when it fails, the user learns that the last action did not complete and the
// program goes on.
template <typename Work>
bool guarded(window_id w, int kind, Work&& work) {
    std::string failure;
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
        failure = "There was not enough memory to finish it.";
    } catch (const std::exception& ex) {
        failure = ex.what();
    } catch (...) {
        failure = "An unknown error stopped it.";
    }
    std::fprintf(stderr, "%s: event %d of window %u failed: %s\n", application_name.data(), kind, w, failure.c_str());
    message_box("The last action could not be completed. " + failure, "Error", box_icon::stop, box_buttons::ok, w);
    return false;
}

}  // namespace

result send_guarded(window_id w, const gui::event& e) {
    result r;
    if (!guarded(w, static_cast<int>(e.kind), [&] { r = send_event(w, e); })) r = std::nullopt;
    run_after_event(w, static_cast<int>(e.kind));
    return r;
}

void run_after_event(window_id w, int kind) {
    // The event that ran the last modal loop has ended: what waited for its answer may run.
    if (!after_modal_calls.empty() && !modal_open()) {
        while (!after_modal_calls.empty()) {
            post_call(std::move(after_modal_calls.front()));
            after_modal_calls.pop_front();
        }
    }
    if (!after_event_routine) return;
    const std::function<void()> routine = after_event_routine;  // the routine may replace itself
    guarded(w, kind, routine);
}

void run_before_paint() {
    if (!before_paint_routine) return;
    try {
        before_paint_routine();
    } catch (...) {
        // Repaint requests fail only without windows; the paint goes on with what is there.
    }
}

void hold_handlers() { ++hold_depth; }

bool handlers_held() { return hold_depth > 0; }

QWidget* widget_of(window_id w) {
    window_rec* r = rec_of(w);
    return r ? r->client.data() : nullptr;
}

QMainWindow* frame_of(window_id w) {
    window_rec* r = rec_of(w);
    return r ? r->frame.data() : nullptr;
}

window_id id_of(const QWidget* widget) {
    if (!widget) return no_window;
    for (const auto& [id, r] : registry())
        if (!r->destroying && (r->client == widget || r->frame == widget || r->box == widget)) return id;
    return no_window;
}

QImage* backing_store(window_id w) {
    window_rec* r = rec_of(w);
    return r ? &r->backing : nullptr;
}

void show_backing(window_id w, int left, int top, int right, int bottom) {
    window_rec* r = rec_of(w);
    if (!r) return;
    const QRect q(left, top, right - left, bottom - top);
    if (r->painting)
        r->drawn_while_painting |= q;
    else
        r->client->update(q);
}

}  // namespace detail

// ---------------------------------------------------------------- [SECTION] Application

void start_application(int& argc, char** argv) {
    if (QApplication::instance()) return;
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    // Qt took on the user's whole locale; numbers in files, settings and fields must read
    // "3.14" for every user, while text encoding and dates stay the user's.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    QApplication::setApplicationName(QString::fromUtf8(application_name.data(), application_name.size()));
    QApplication::setQuitOnLastWindowClosed(false);
    detail::install_scroll_bar_style();
    // The font database and the menu bar's font are set up now, while the start's document is
    // read on another thread, rather than once the frame lays out its menu bar after the read.
    (void)QFontMetrics(QApplication::font("QMenuBar")).horizontalAdvance(QStringLiteral("File"));
}

int run_event_loop() { return QApplication::exec(); }

void quit_application() { QApplication::quit(); }

namespace {
void drain_posted() {
    drain_scheduled = false;
    // Posted events wait while handlers are held; the release schedules them again.
    if (hold_depth > 0) return;
    // Events posted while draining run in this same pass, after those before them.
    while (!posted.empty() || !posted_calls.empty()) {
        if (!posted.empty()) {
            auto [w, e] = std::move(posted.front());
            posted.pop_front();
            if (rec_of(w)) detail::deliver(w, e);
            continue;
        }
        std::function<void()> call = std::move(posted_calls.front());
        posted_calls.pop_front();
        try {
            call();
        } catch (...) {
            // A posted call reports its own failures; nothing may reach the toolkit.
        }
        detail::run_after_event(no_window, -1);
        if (hold_depth > 0) return;
    }
}

void schedule_drain() {
    if (!drain_scheduled && QApplication::instance()) {
        drain_scheduled = true;
        QMetaObject::invokeMethod(QApplication::instance(), [] { drain_posted(); }, Qt::QueuedConnection);
    }
}
}  // namespace

void set_after_event(std::function<void()> routine) { after_event_routine = std::move(routine); }

void set_before_paint(std::function<void()> routine) { before_paint_routine = std::move(routine); }

void post_call(std::function<void()> call) {
    posted_calls.push_back(std::move(call));
    schedule_drain();
}

bool modal_open() { return QApplication::activeModalWidget() != nullptr; }

void post_call_after_modal(std::function<void()> call) {
    if (modal_open() || !after_modal_calls.empty()) {
        after_modal_calls.push_back(std::move(call));
        return;
    }
    post_call(std::move(call));
}

void detail::release_handlers() {
    if (hold_depth == 0 || --hold_depth > 0) return;
    // What waited runs now, in its order, after the posted events that waited too.
    while (!held.empty()) {
        posted.push_back(std::move(held.front()));
        held.pop_front();
    }
    if (!posted.empty() || !posted_calls.empty()) schedule_drain();
    for (auto& [id, r] : registry())
        if (r->client && !r->destroying && !r->needs_update.isEmpty()) r->client->update(r->needs_update);
}

void process_pending_events() {
    detail::run_before_paint();
    drain_posted();
    QApplication::processEvents();
    drain_posted();
}

void process_paint_events() {
    detail::run_before_paint();
    // A paint handler may open or close windows: the list is taken first.
    std::vector<window_id> due;
    for (auto& [id, r] : registry())
        if (r->client && !r->destroying && !r->needs_update.isEmpty()) due.push_back(id);
    // Painted into the backing image, so a window not yet shown on screen has its
    // drawing (and what the drawing records) all the same; the screen copies it later.
    for (window_id w : due) {
        window_rec* r = rec_of(w);
        if (!r || detail::handlers_held()) continue;
        const QRect area = r->needs_update.boundingRect();
        if (paint_due(w, area))
            if ((r = rec_of(w))) r->client->update(area);
    }
}

int screen_width() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}

int screen_height() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}

// ---------------------------------------------------------------- [SECTION] Windows

namespace {
// The window system lets the mouse through a popup only when told so once the popup is shown:
// a flag given at its creation is lost.
void let_mouse_through(window_rec* r) {
    if (r->kind != window_kind::popup || !r->client->isVisible()) return;
    if (QWindow* h = r->client->windowHandle()) h->setFlags(h->flags() | Qt::WindowTransparentForInput);
}

window_id create_any(const window_spec& desc, const std::function<QWidget*(window_id, QWidget*)>& make_client) {
    auto owned = std::make_unique<window_rec>();
    window_rec* r = owned.get();
    r->id = next_id++;
    r->kind = desc.kind;
    r->parent = desc.parent;
    r->on_event = desc.on_event;
    window_id id = r->id;
    registry()[id] = std::move(owned);

    QRect g(desc.rect.left, desc.rect.top, std::max(1, desc.rect.width()), std::max(1, desc.rect.height()));
    if (desc.kind == window_kind::frame) {
        auto* f = new frame_window(id);
        f->setWindowTitle(QString::fromStdString(desc.title));
        auto* c = new client_widget(id, f);
        f->setCentralWidget(c);
        r->frame = f;
        r->client = c;
        if (desc.maximized)
            f->setGeometry(g);
        else
            f->want_outer(g);
    } else {
        QWidget* parent_widget = detail::widget_of(desc.parent);
        QWidget* holder = desc.kind == window_kind::tool || desc.kind == window_kind::popup
                              ? (parent_widget ? parent_widget->window() : nullptr)
                              : parent_widget;
        QWidget* c = make_client ? make_client(id, holder) : new client_widget(id, holder);
        if (desc.kind == window_kind::tool) {
            c->setWindowFlags(Qt::Tool);
            c->setWindowTitle(QString::fromStdString(desc.title));
        } else if (desc.kind == window_kind::popup) {
            c->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
            c->setAttribute(Qt::WA_ShowWithoutActivating);
            c->setFocusPolicy(Qt::NoFocus);
        }
        c->setGeometry(g);
        r->client = c;
    }
    if (desc.scroll_bars) add_scroll_bars(r);
    if (desc.captioned && desc.kind == window_kind::child && !r->box) add_caption(r, r->client->parentWidget(), desc);
    size_backing(r, r->client->size());
    r->needs_update = QRegion(r->client->rect());

    gui::event e;
    e.kind = event_kind::create;
    detail::deliver(id, e);
    if (!(r = rec_of(id))) return id;  // the handler gave up and destroyed it
    if (desc.visible) {
        if (r->frame && desc.maximized) {
            // Without a window manager a maximize request is not carried out, so the
            // frame first takes the screen's free area itself.
            if (QScreen* s = QGuiApplication::primaryScreen()) r->frame->setGeometry(s->availableGeometry());
            r->frame->showMaximized();
        } else
            top_widget(r)->show();
        let_mouse_through(r);
    }
    return id;
}

// A child window that goes away with the keyboard hands it to its parent, which the program
// expects: the toolkit would pass it to whichever widget comes next in its order, or, in a
// window that is not active, to none.
void hand_keyboard_to_parent(const window_rec* r) {
    if (r->kind != window_kind::child) return;
    QWidget* top = top_widget(r);
    QWidget* focus = top ? top->window()->focusWidget() : nullptr;
    if (!focus || (focus != top && !top->isAncestorOf(focus))) return;
    if (QWidget* p = detail::widget_of(r->parent)) p->setFocus(Qt::OtherFocusReason);
}
}  // namespace

window_id create_window(const window_spec& desc) { return create_any(desc, {}); }

window_id detail::create_window_with(const window_spec& desc,
                                     const std::function<QWidget*(window_id, QWidget*)>& make_client) {
    return create_any(desc, make_client);
}

void destroy_window(window_id w) {
    window_rec* r = rec_of(w);
    if (!r) return;
    gui::event e;
    e.kind = event_kind::destroy;
    detail::deliver(w, e);
    if (!(r = rec_of(w))) return;
    hand_keyboard_to_parent(r);
    r->destroying = true;
    std::vector<window_id> children;
    for (const auto& [id, c] : registry())
        if (c->parent == w && !c->destroying) children.push_back(id);
    for (window_id c : children) destroy_window(c);
    if (capture_owner == w) release_mouse();
    r->timers.clear();
    r->move_size_end.reset();
    QWidget* top = top_widget(r);
    bool was_frame = r->kind == window_kind::frame;
    // The window lives on hidden until its deletion runs: a mouse grab it kept would send
    // every click to it meanwhile.
    if (QWidget* grab = QWidget::mouseGrabber(); grab && top && (grab == top || top->isAncestorOf(grab)))
        grab->releaseMouse();
    if (top) {
        top->hide();
        top->deleteLater();
    }
    registry().erase(w);
    if (was_frame) {
        bool frames_left = false;
        for (const auto& [id, other] : registry())
            if (other->kind == window_kind::frame && !other->destroying) frames_left = true;
        if (!frames_left) quit_application();
    }
}

bool is_window(window_id w) { return rec_of(w) != nullptr; }

std::vector<window_id> child_windows(window_id w) {
    std::vector<window_id> children;
    for (const auto& [id, r] : registry())
        if (r->parent == w && r->kind == window_kind::child && !r->destroying) children.push_back(id);
    std::sort(children.begin(), children.end());
    return children;
}

window_id parent_window(window_id w) {
    window_rec* r = rec_of(w);
    return r ? r->parent : no_window;
}

result send_event(window_id w, const event& e) {
    window_rec* r = rec_of(w);
    if (!r || !r->on_event) return std::nullopt;
    handler h = r->on_event;  // the handler may destroy its own window
    return h(w, e);
}

void post_event(window_id w, const event& e) {
    posted.emplace_back(w, e);
    if (!drain_scheduled && QApplication::instance()) {
        drain_scheduled = true;
        QMetaObject::invokeMethod(QApplication::instance(), [] { drain_posted(); }, Qt::QueuedConnection);
    }
}

void show_window(window_id w, bool visible) {
    window_rec* r = rec_of(w);
    if (!r) return;
    if (!visible) hand_keyboard_to_parent(r);
    if (QWidget* top = top_widget(r)) top->setVisible(visible);
    let_mouse_through(r);
}

void set_window_title(window_id w, const std::string& title) {
    window_rec* r = rec_of(w);
    if (!r) return;
    if (QWidget* top = top_widget(r)) top->setWindowTitle(QString::fromStdString(title));
}

std::string window_title(window_id w) {
    window_rec* r = rec_of(w);
    if (!r) return {};
    QWidget* top = top_widget(r);
    return top ? top->windowTitle().toStdString() : std::string();
}

bool is_maximized(window_id w) {
    window_rec* r = rec_of(w);
    if (caption_box* c = caption_of(w)) return c->state == 2;
    return r && r->frame && r->frame->isMaximized();
}

void set_full_screen(window_id w, bool on) {
    window_rec* r = rec_of(w);
    if (!r || !r->frame || is_full_screen(w) == on) return;
    QMainWindow* f = r->frame;
    // menuWidget, not menuBar: the latter would make a bar for a frame without one.
    if (QWidget* bar = f->menuWidget()) bar->setVisible(!on);
    if (on) {
        r->before_full_screen = f->geometry();
        r->maximized_before_full_screen = f->isMaximized();
        // Without a window manager the request alone is not carried out: the frame takes
        // its screen's rectangle itself first.
        if (QScreen* s = f->screen()) f->setGeometry(s->geometry());
        f->showFullScreen();
        return;
    }
    if (r->maximized_before_full_screen) {
        f->showMaximized();
        return;
    }
    f->showNormal();
    f->setGeometry(r->before_full_screen);
}

bool is_full_screen(window_id w) {
    window_rec* r = rec_of(w);
    return r && r->frame && r->frame->isFullScreen();
}

screen_rect outer_rect(window_id w) {
    window_rec* r = rec_of(w);
    if (!r) return {};
    const QWidget* top = top_widget(r);
    QRect g = top->isWindow() ? top->frameGeometry() : top->geometry();
    return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

screen_rect client_rect(window_id w) {
    window_rec* r = rec_of(w);
    if (!r) return {};
    return {0, 0, r->client->width(), r->client->height()};
}

void move_window(window_id w, const screen_rect& outer) {
    window_rec* r = rec_of(w);
    if (!r) return;
    QWidget* top = top_widget(r);
    if (top->isWindow()) {
        // The outer rectangle includes the decorations; Qt sizes the inside.
        QRect frame = top->frameGeometry(), inside = top->geometry();
        int extra_w = frame.width() - inside.width(), extra_h = frame.height() - inside.height();
        top->move(outer.left, outer.top);
        top->resize(std::max(1, outer.width() - extra_w), std::max(1, outer.height() - extra_h));
    } else {
        top->setGeometry(outer.left, outer.top, std::max(1, outer.width()), std::max(1, outer.height()));
    }
    place_scroll_bars(r);  // at once: a hidden box gets its resize event only when shown
}

void invalidate(window_id w) {
    window_rec* r = rec_of(w);
    if (!r || r->painting) return;
    r->needs_update = r->client->rect();
    r->client->update();
}

namespace {

// A region of many rectangles makes every further union cost its size: past this count
// what is due becomes its bounding box, so marking n rectangles stays linear.
constexpr int max_update_rects = 32;

void mark_due(window_rec* r, const QRect& q) {
    r->needs_update += q;
    if (r->needs_update.rectCount() > max_update_rects) r->needs_update = r->needs_update.boundingRect();
}

// Moves the rows of the image by (dx, dy) in place; what is uncovered keeps old pixels.
void shift_image(QImage& image, int dx, int dy) {
    const int w = image.width(), h = image.height();
    const int depth = image.depth() / 8;
    const int span = (w - std::abs(dx)) * depth;
    if (span <= 0 || std::abs(dy) >= h) return;
    const int from_x = std::max(0, -dx) * depth, to_x = std::max(0, dx) * depth;
    auto move_row = [&](int y) {
        std::memmove(image.scanLine(y + dy) + to_x, image.constScanLine(y) + from_x, static_cast<std::size_t>(span));
    };
    if (dy > 0)
        for (int y = h - 1 - dy; y >= 0; --y) move_row(y);
    else
        for (int y = -dy; y < h; ++y) move_row(y);
}

}  // namespace

void invalidate(window_id w, const screen_rect& a) {
    window_rec* r = rec_of(w);
    if (!r || r->painting) return;
    QRect q(a.left, a.top, a.width(), a.height());
    mark_due(r, q);
    r->client->update(q);
}

void scroll_window(window_id w, int dx, int dy) {
    window_rec* r = rec_of(w);
    if (!r || r->painting || (dx == 0 && dy == 0)) return;
    const QRect all = r->client->rect();
    if (std::abs(dx) >= all.width() || std::abs(dy) >= all.height() || r->backing.size() != all.size()) {
        invalidate(w);
        return;
    }
    shift_image(r->backing, dx, dy);
    r->needs_update.translate(dx, dy);
    r->needs_update += QRegion(all) - QRegion(all.translated(dx, dy));
    r->needs_update &= QRegion(all);
    if (r->needs_update.rectCount() > max_update_rects) r->needs_update = r->needs_update.boundingRect();
    // The toolkit moves the pixels on screen as well; what is due is then painted from the
    // handler wherever it now lies.
    r->client->scroll(dx, dy, all);
    r->client->update(r->needs_update);
}

void raise_window(window_id w) {
    window_rec* r = rec_of(w);
    if (!r) return;
    QWidget* outer = r->kind == window_kind::child ? (r->box ? r->box.data() : r->client.data()) : r->client->window();
    if (outer) outer->raise();
}

std::vector<window_id> stacked_child_windows(window_id w) {
    std::vector<window_id> out;
    std::map<QObject*, window_id> ids;
    QWidget* any = nullptr;
    for (const window_id c : child_windows(w)) {
        window_rec* r = rec_of(c);
        QWidget* outer = r->box ? r->box.data() : r->client.data();
        if (!outer) continue;
        ids[outer] = c;
        any = outer;
    }
    if (!any || !any->parentWidget()) return out;
    // A parent lists its children from the bottom of the window order to the top.
    for (QObject* child : any->parentWidget()->children()) {
        auto it = ids.find(child);
        if (it != ids.end()) out.push_back(it->second);
    }
    return out;
}

screen_rect pending_update_rect(window_id w) {
    window_rec* r = rec_of(w);
    if (!r) return {};
    const QRect b = r->needs_update.boundingRect();
    if (b.isEmpty()) return {};
    return {b.left(), b.top(), b.right() + 1, b.bottom() + 1};
}

std::vector<screen_rect> take_pending_update_rects(window_id w) {
    std::vector<screen_rect> out;
    window_rec* r = rec_of(w);
    if (!r) return out;
    for (const QRect& q : r->needs_update) out.push_back({q.left(), q.top(), q.right() + 1, q.bottom() + 1});
    r->needs_update = QRegion();
    return out;
}

// ---------------------------------------------------------------- [SECTION] Input

void set_focus(window_id w) {
    QWidget* c = detail::widget_of(w);
    if (!c) return;
    // The window that takes the keyboard makes its top-level window the active one: after a
    // dialog closes, nothing else may give the frame the keys back (without a window manager
    // nothing does). A window that a modal dialog blocks waits.
    QWidget* top = c->window();
    const QWindow* modal = QGuiApplication::modalWindow();
    if (!top->isActiveWindow() && top->isVisible() && (!modal || modal == top->windowHandle())) top->activateWindow();
    c->setFocus();
}

screen_point cursor_position() {
    QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

void set_cursor_position(screen_point p) { QCursor::setPos(p.x, p.y); }

screen_point cursor_position_in(window_id w) {
    QWidget* c = detail::widget_of(w);
    if (!c) return {};
    QPoint p = c->mapFromGlobal(QCursor::pos());
    return {p.x(), p.y()};
}

screen_point client_to_screen(window_id w, screen_point p) {
    QWidget* c = detail::widget_of(w);
    if (!c) return p;
    const QPoint g = c->mapToGlobal(QPoint(p.x, p.y));
    return {g.x(), g.y()};
}

void capture_mouse(window_id w) {
    QWidget* c = detail::widget_of(w);
    if (!c) return;
    release_mouse();
    capture_owner = w;
    if (c->isVisible()) c->grabMouse();
}

void release_mouse() {
    if (QWidget* c = detail::widget_of(capture_owner)) c->releaseMouse();
    capture_owner = no_window;
}

window_id mouse_capture() { return rec_of(capture_owner) ? capture_owner : no_window; }

void set_window_cursor(window_id w, int cursor) {
    window_rec* r = rec_of(w);
    if (!r) return;
    r->cursor = cursor;
    r->client->setCursor(detail::cursor_of(cursor));
}

int window_cursor(window_id w) {
    window_rec* r = rec_of(w);
    return r ? r->cursor : arrow_cursor;
}

void start_timer(window_id w, int timer_id, int milliseconds) {
    window_rec* r = rec_of(w);
    if (!r) return;
    auto& t = r->timers[timer_id];
    if (!t) {
        t = timer_ptr(new QTimer);
        QObject::connect(t.get(), &QTimer::timeout, [w, timer_id] {
            gui::event e;
            e.kind = event_kind::timer;
            e.timer_id = timer_id;
            detail::deliver(w, e);
        });
    }
    t->start(std::max(0, milliseconds));
}

void stop_timer(window_id w, int timer_id) {
    window_rec* r = rec_of(w);
    if (r) r->timers.erase(timer_id);
}

std::optional<int> timer_interval(window_id w, int timer_id) {
    window_rec* r = rec_of(w);
    if (!r) return std::nullopt;
    auto it = r->timers.find(timer_id);
    if (it == r->timers.end() || !it->second || !it->second->isActive()) return std::nullopt;
    return it->second->interval();
}

}  // namespace mdr::gui
