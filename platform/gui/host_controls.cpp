// Host controls: the registry of host classes, the child window a dialog makes for each
// host control, and the state changes of its widget turned into state events.
#include "platform/gui/host_controls.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

#include <map>
#include <string>

#include "platform/gui/widget_registry.h"

namespace mdr::gui {

namespace {

std::map<std::string, handler, std::less<>>& classes() {
    static std::map<std::string, handler, std::less<>> c;
    return c;
}

// The property that marks a dialog control's widget as the client of a host window.
constexpr const char* host_property = "mdr_host_window";

// Turns the host widget's own state changes into state events. Installed once the host is
// in place, so the host hears what changes after its creation only.
class host_state_filter final : public QObject {
public:
    host_state_filter(window_id host, QObject* parent) : QObject(parent), host_(host) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) return false;
        int code = 0;
        switch (e->type()) {
            case QEvent::FontChange: code = state_code::font; break;
            case QEvent::EnabledChange: code = w->isEnabled() ? state_code::enabled : state_code::disabled; break;
            case QEvent::ShowToParent: code = state_code::visible; break;
            case QEvent::HideToParent: code = state_code::invisible; break;
            default: return false;
        }
        gui::event s;
        s.kind = event_kind::state;
        s.notify = code;
        detail::deliver(host_, s);
        return false;
    }

private:
    window_id host_;
};

}  // namespace

void register_host_class(std::string_view name, handler class_handler) {
    classes()[std::string(name)] = std::move(class_handler);
}

void unregister_host_class(std::string_view name) {
    auto it = classes().find(name);
    if (it != classes().end()) classes().erase(it);
}

bool is_host_class(std::string_view name) { return classes().find(name) != classes().end(); }

QWidget* detail::make_host_control(window_id dlg, QWidget* surface, std::string_view class_name, const QRect& place) {
    auto it = classes().find(class_name);
    // An unknown class leaves an empty space where the control would be.
    if (it == classes().end()) return new QLabel(surface);
    window_spec desc;
    desc.kind = window_kind::child;
    desc.parent = dlg;
    desc.title = std::string(class_name);
    desc.rect = {place.left(), place.top(), place.left() + place.width(), place.top() + place.height()};
    desc.on_event = it->second;
    // The window is made in the dialog, then moved onto the surface among the other
    // controls, so that raising a control lifts it above the host or the host above it.
    const window_id host = create_window(desc);
    QWidget* w = widget_of(host);
    if (!w) return new QLabel(surface);
    w->setParent(surface);
    w->setGeometry(place);
    w->show();
    w->setProperty(host_property, static_cast<qulonglong>(host));
    w->installEventFilter(new host_state_filter(host, w));
    return w;
}

window_id host_window(window_id dlg, int id) {
    QWidget* w = detail::dialog_control(dlg, id);
    if (!w) return no_window;
    const QVariant host = w->property(host_property);
    if (!host.isValid()) return no_window;
    const auto h = static_cast<window_id>(host.toULongLong());
    return is_window(h) ? h : no_window;
}

void raise_control(window_id dlg, int id) {
    if (QWidget* w = detail::dialog_control(dlg, id)) w->raise();
}

std::vector<int> stacked_controls(window_id dlg) {
    std::vector<int> out;
    QWidget* any = nullptr;
    std::map<QWidget*, int> ids;
    for (int id : detail::dialog_control_ids(dlg))
        if (QWidget* w = detail::dialog_control(dlg, id)) {
            ids[w] = id;
            any = w;
        }
    if (!any || !any->parentWidget()) return out;
    // A parent lists its children from the bottom of the window order to the top.
    for (QObject* child : any->parentWidget()->children()) {
        auto it = ids.find(qobject_cast<QWidget*>(child));
        if (it != ids.end()) out.push_back(it->second);
    }
    return out;
}

font_spec window_font(window_id w) {
    QWidget* widget = detail::widget_of(w);
    if (!widget) return {};
    const QFont f = widget->font();
    font_spec s;
    s.family = f.family().toUtf8().toStdString();
    s.points = f.pointSize() > 0 ? f.pointSize() : 9;
    s.bold = f.bold();
    s.italic = f.italic();
    s.underline = f.underline();
    s.strike_out = f.strikeOut();
    s.fixed_pitch = f.fixedPitch();
    return s;
}

}  // namespace mdr::gui
