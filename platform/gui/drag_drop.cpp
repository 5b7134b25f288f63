// Drag and drop of the private type on the toolkit: the lookup of our window under a point,
// the toolkit's drag loop for drags that leave our windows, and an application-wide filter
// that turns the toolkit's drag events over our windows into incoming drags.
#include "platform/gui/drag_drop.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

#include <utility>

#include "platform/gui/widget_registry.h"

namespace mdr::gui {

namespace {

bool outside_running = false;

std::function<bool(window_id, const std::string&)>& outside_runner() {
    static std::function<bool(window_id, const std::string&)> r;
    return r;
}

incoming_drag_handler& hearer() {
    static incoming_drag_handler h;
    return h;
}

// The window a widget belongs to: the nearest of it and its ancestors that is a window.
window_id window_of_widget(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (window_id id = detail::id_of(w)) return id;
    return no_window;
}

const QString& drag_type() {
    static const QString t = QString::fromLatin1(private_drag_type);
    return t;
}

// Asks the hearer; what it throws stops here, as a refusal.
bool ask(const incoming_drag& d) {
    if (!hearer() || detail::handlers_held()) return false;
    incoming_drag_handler h = hearer();  // the hearer may replace itself
    try {
        return h(d);
    } catch (...) {
        return false;
    }
}

// Sees the toolkit's drag events on the way to our widgets. Those of the private type are
// taken here, so the windows' own drop handling (dropped files) never sees them; the
// payload is read once when the drag enters a widget and kept until it leaves.
class incoming_filter final : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t != QEvent::DragEnter && t != QEvent::DragMove && t != QEvent::Drop && t != QEvent::DragLeave) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) return false;  // the toolkit's window objects see the same drag first
        if (t == QEvent::DragLeave) {
            if (w != over_.data()) return false;
            over_ = nullptr;
            payload_.clear();
            incoming_drag d;
            d.phase = incoming_phase::leave;
            ask(d);
            return true;
        }
        auto* de = static_cast<QDropEvent*>(e);
        const QMimeData* m = de->mimeData();
        if (!m || !m->hasFormat(drag_type())) return false;
        if (t == QEvent::DragEnter || w != over_.data()) {
            const QByteArray bytes = m->data(drag_type());
            over_ = w;
            ok_ = static_cast<std::size_t>(bytes.size()) <= max_drag_payload;
            payload_.assign(ok_ ? bytes.constData() : "", ok_ ? static_cast<std::size_t>(bytes.size()) : 0);
        }
        incoming_drag d;
        d.phase = t == QEvent::DragEnter ? incoming_phase::enter : t == QEvent::DragMove ? incoming_phase::move : incoming_phase::drop;
        d.window = window_of_widget(w);
        if (QWidget* client = detail::widget_of(d.window)) {
            const QPoint p = client->mapFromGlobal(w->mapToGlobal(de->position().toPoint()));
            d.point = {p.x(), p.y()};
        }
        d.payload = &payload_;
        const bool taken = ok_ && ask(d);
        if (t == QEvent::Drop) {
            over_ = nullptr;
            payload_.clear();
        }
        if (taken) {
            de->setDropAction(Qt::CopyAction);
            de->accept();
        } else {
            de->ignore();
        }
        return true;
    }

private:
    QPointer<QWidget> over_;
    std::string payload_;
    bool ok_ = false;
};

void install_filter() {
    static incoming_filter* filter = nullptr;
    if (filter || !QApplication::instance()) return;
    filter = new incoming_filter;
    QApplication::instance()->installEventFilter(filter);
}

}  // namespace

window_under window_at(screen_point p) {
    window_under u;
    QWidget* w = QApplication::widgetAt(QPoint(p.x, p.y));
    if (!w) return u;
    u.over_program = true;
    u.window = window_of_widget(w);
    if (QWidget* client = detail::widget_of(u.window)) {
        const QPoint c = client->mapFromGlobal(QPoint(p.x, p.y));
        u.point = {c.x(), c.y()};
    }
    return u;
}

bool run_outside_drag(window_id source, const std::string& payload) {
    if (outside_running || payload.size() > max_drag_payload || !is_window(source)) return false;
    if (outside_runner()) {
        auto runner = outside_runner();
        outside_running = true;
        const bool taken = runner(source, payload);
        outside_running = false;
        return taken;
    }
    QWidget* from = detail::widget_of(source);
    if (!from || QGuiApplication::mouseButtons() == Qt::NoButton) return false;
    release_mouse();
    if (QWidget* g = QWidget::mouseGrabber()) g->releaseMouse();
    auto* data = new QMimeData;
    data->setData(drag_type(), QByteArray(payload.data(), static_cast<qsizetype>(payload.size())));
    QPointer<QDrag> drag = new QDrag(from);
    drag->setMimeData(data);  // the drag owns it now
    outside_running = true;
    const Qt::DropAction done = drag->exec(Qt::CopyAction, Qt::CopyAction);
    outside_running = false;
    if (drag) drag->deleteLater();
    return done != Qt::IgnoreAction;
}

void set_outside_drag_runner(std::function<bool(window_id, const std::string&)> runner) {
    outside_runner() = std::move(runner);
}

bool user_drag_event(window_id w, incoming_phase phase, screen_point point, const std::string& type,
                     const std::string& bytes) {
    QWidget* client = detail::widget_of(w);
    if (!client) return false;
    if (phase == incoming_phase::leave) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(client, &leave);
        return false;
    }
    QMimeData data;
    data.setData(QString::fromStdString(type), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    const QPointF at(point.x, point.y);
    if (phase == incoming_phase::enter) {
        QDragEnterEvent e(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(client, &e);
        return e.isAccepted();
    }
    if (phase == incoming_phase::move) {
        QDragMoveEvent e(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(client, &e);
        return e.isAccepted();
    }
    QDropEvent e(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(client, &e);
    return e.isAccepted();
}

void set_incoming_drag_handler(incoming_drag_handler h) {
    hearer() = std::move(h);
    if (hearer()) install_filter();
}

}  // namespace mdr::gui
