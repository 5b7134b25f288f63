// Tab controls on the toolkit's tab bar: the bar fills a window, asks its listener before
// the user changes the current tab (the toolkit itself has no way to refuse), and tells it
// clicks, focus and changes.
#include "platform/gui/tab_control.h"

#include <QFocusEvent>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTabBar>

#include <unordered_map>

#include "platform/gui/message_box.h"
#include "platform/gui/text_codec.h"
#include "platform/gui/widget_registry.h"

namespace mdr::gui {

namespace {

// Puts a tab bar into a host window and reports to a listener what the user does with it. Clicks
// and arrow keys go through user_select, which asks before the tab changes; the currentChanged
// signal then tells it after. Changes made by the program raise quiet_ and are not told. bars()
// maps each host to its bar, and the public functions reach the bar through bar_of, so before
// create_tab_control they do nothing or give an empty result.
class tab_bar final : public QTabBar {
public:
    tab_bar(window_id host, tab_listener listener, QWidget* parent)
        : QTabBar(parent), host_(host), listener_(std::move(listener)) {
        setExpanding(false);
        setDrawBase(true);
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &QTabBar::currentChanged, this, [this](int) {
            // The signal comes for every change of the current tab, whoever made it; quiet_ above
            // zero marks the program's own.
            if (quiet_ == 0) tell({tab_notice_kind::pagechanged});
        });
    }

    // The listener's answer; an exception it throws is reported and counts as no refusal.
    bool tell(const tab_notice& n) {
        if (!listener_) return false;
        try {
            return listener_(host_, n);
        } catch (const std::exception& e) {
            message_box(std::string("The last action could not be completed. ") + e.what(), "Error", box_icon::stop,
                        box_buttons::ok, host_);
        } catch (...) {
            message_box("The last action could not be completed.", "Error", box_icon::stop, box_buttons::ok, host_);
        }
        return false;
    }

    // Moves to tab index as the user's doing: asked first, told after.
    void user_select(int index) {
        // Takes in the callers' odd values as well: tabAt gives -1 beside the tabs, and an arrow
        // key at either end steps to -1 or count().
        if (index < 0 || index >= count() || index == currentIndex()) return;
        // True from the listener refuses the change. No tab has moved yet, so there is nothing to
        // undo.
        if (tell({tab_notice_kind::pagechanging})) return;
        // The listener may have removed the control or its tabs meanwhile.
        if (index < count()) setCurrentIndex(index);
    }

    void set_quietly(int index) {
        ++quiet_;
        setCurrentIndex(index);
        --quiet_;
    }
    // Adding the first tab to an empty bar makes it current, which would otherwise be told as a
    // page change while the control is still being built.
    int add_quietly(const QString& text) {
        ++quiet_;
        const int i = addTab(text);
        --quiet_;
        return i;
    }

    int picture_count = 0;
    int picture_width = 0;
    int picture_height = 0;

    // Tells a click at a point in the bar's own coordinates. Mouse release and click_tab both end
    // here.
    void release(bool right, QPoint at) {
        tell({right ? tab_notice_kind::rclick : tab_notice_kind::click, at.x(), at.y()});
    }

protected:
    // The tab changes on the press and the click is told on the release, so the listener hears
    // pagechanging, pagechanged and then click. The base class is not called, because it would
    // switch the tab without asking.
    void mousePressEvent(QMouseEvent* me) override {
        const QPoint at = me->position().toPoint();
        if (me->button() == Qt::LeftButton) {
            setFocus(Qt::MouseFocusReason);
            user_select(tabAt(at));
        }
        me->accept();
    }
    void mouseReleaseEvent(QMouseEvent* me) override {
        if (me->button() == Qt::LeftButton || me->button() == Qt::RightButton)
            release(me->button() == Qt::RightButton, me->position().toPoint());
        me->accept();
    }
    // Accepted and dropped, so that the base class does not act on moves or double clicks either.
    void mouseMoveEvent(QMouseEvent* me) override { me->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* me) override { me->accept(); }
    // The wheel would change tabs without asking; the keys below ask first.
    void wheelEvent(QWheelEvent* we) override { we->ignore(); }
    void keyPressEvent(QKeyEvent* ke) override {
        int step = 0;
        if (ke->key() == Qt::Key_Left) step = -1;
        else if (ke->key() == Qt::Key_Right) step = 1;
        if (step == 0) {
            ke->ignore();
            return;
        }
        user_select(currentIndex() + step);
    }
    void focusInEvent(QFocusEvent* fe) override {
        QTabBar::focusInEvent(fe);
        tell({tab_notice_kind::setfocus});
    }
    void focusOutEvent(QFocusEvent* fe) override {
        QTabBar::focusOutEvent(fe);
        tell({tab_notice_kind::losefocus});
    }

private:
    window_id host_;
    tab_listener listener_;
    int quiet_ = 0;
};

// The bar belongs to its host's widget and may be deleted along with it; the QPointer then turns
// null instead of dangling.
std::unordered_map<window_id, QPointer<tab_bar>>& bars() {
    static std::unordered_map<window_id, QPointer<tab_bar>> b;
    return b;
}

tab_bar* bar_of(window_id host) {
    auto it = bars().find(host);
    if (it == bars().end()) return nullptr;
    // Entries of vanished bars or windows are dropped when next looked up, as nothing announces
    // their end.
    if (!it->second || !is_window(host)) {
        bars().erase(it);
        return nullptr;
    }
    return it->second.data();
}

}  // namespace

void create_tab_control(window_id host, std::span<const tab_spec> tabs, const std::vector<draw_context>& pictures,
                        int picture_width, int picture_height, tab_listener listener) {
    // Comes before the parent check, so a host without a widget ends up with no control rather
    // than with the former one.
    destroy_tab_control(host);
    QWidget* parent = detail::widget_of(host);
    if (!parent) return;
    auto* bar = new tab_bar(host, std::move(listener), parent);
    // Without a valid picture size no icons are made, and the picture numbers in the tabs have no
    // effect.
    const bool with_pictures = picture_width > 0 && picture_height > 0;
    if (with_pictures) {
        bar->setIconSize(QSize(picture_width, picture_height));
        bar->picture_width = picture_width;
        bar->picture_height = picture_height;
    }
    std::vector<QIcon> icons;
    if (with_pictures)
        for (const draw_context& p : pictures) icons.emplace_back(QPixmap::fromImage(detail::image_of_picture(p)));
    bar->picture_count = static_cast<int>(icons.size());
    for (const tab_spec& t : tabs) {
        const int i = bar->add_quietly(detail::to_display_text(t.text));
        // A tab may ask for no picture or for one that does not exist: with 3 icons, both -1 and 3
        // leave it without an icon.
        if (t.picture >= 0 && static_cast<std::size_t>(t.picture) < icons.size())
            bar->setTabIcon(i, icons[static_cast<std::size_t>(t.picture)]);
    }
    bar->setGeometry(0, 0, parent->width(), parent->height());
    bar->show();
    bars()[host] = bar;
}

void destroy_tab_control(window_id host) {
    auto it = bars().find(host);
    if (it == bars().end()) return;
    // Copied first, because erasing the entry destroys the pointer stored in it.
    QPointer<tab_bar> bar = it->second;
    bars().erase(it);
    if (bar) {
        // Deleted at once, so that a new one made next has the host to itself.
        bar->hide();
        bar->setParent(nullptr);
        // The host is free from here on, but the object lives until the event loop deletes it. A
        // listener may thus destroy the control while one of the bar's own methods is still
        // calling it.
        bar->deleteLater();
    }
}

bool has_tab_control(window_id host) { return bar_of(host) != nullptr; }

int tab_count(window_id host) {
    tab_bar* b = bar_of(host);
    return b ? b->count() : 0;
}

int current_tab(window_id host) {
    tab_bar* b = bar_of(host);
    return b ? b->currentIndex() : -1;
}

void set_current_tab(window_id host, int index) {
    tab_bar* b = bar_of(host);
    // Neither asks nor tells the listener, unlike user_select.
    if (b && index >= 0 && index < b->count()) b->set_quietly(index);
}

std::string tab_text(window_id host, int index) {
    tab_bar* b = bar_of(host);
    if (!b || index < 0 || index >= b->count()) return {};
    return b->tabText(index).toUtf8().toStdString();
}

bool tab_has_picture(window_id host, int index) {
    tab_bar* b = bar_of(host);
    return b && index >= 0 && index < b->count() && !b->tabIcon(index).isNull();
}

int tab_picture_width(window_id host) {
    tab_bar* b = bar_of(host);
    return b ? b->picture_width : 0;
}

int tab_picture_count(window_id host) {
    tab_bar* b = bar_of(host);
    return b ? b->picture_count : 0;
}

int tab_picture_height(window_id host) {
    tab_bar* b = bar_of(host);
    return b ? b->picture_height : 0;
}

void move_tab_control(window_id host, const screen_rect& r) {
    // The rectangle is relative to the host. One whose right edge lies left of its left edge gives
    // width 0, not a negative one.
    if (tab_bar* b = bar_of(host)) b->setGeometry(r.left, r.top, std::max(0, r.width()), std::max(0, r.height()));
}

screen_rect tab_control_rect(window_id host) {
    tab_bar* b = bar_of(host);
    if (!b) return {};
    const QRect g = b->geometry();
    // Right and bottom lie one past the last pixel: x 10 and width 50 give 60, where
    // QRect::right() would say 59.
    return {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

void set_tab_control_font(window_id host, const font_spec& f) {
    if (tab_bar* b = bar_of(host)) b->setFont(detail::to_display_font(f));
}

void enable_tab_control(window_id host, bool enabled) {
    if (tab_bar* b = bar_of(host)) b->setEnabled(enabled);
}

void show_tab_control(window_id host, bool visible) {
    if (tab_bar* b = bar_of(host)) b->setVisible(visible);
}

bool is_tab_control_enabled(window_id host) {
    tab_bar* b = bar_of(host);
    return b && b->isEnabled();
}

void click_tab(window_id host, int index, bool right) {
    tab_bar* b = bar_of(host);
    if (!b || index < 0 || index >= b->count()) return;
    // Taken before the selection, as the listener may change or remove the tabs.
    const QPoint at = b->tabRect(index).center();
    // The listener may also destroy the control during user_select; the click is told only if the
    // bar still exists.
    QPointer<tab_bar> alive = b;
    // A right click is told without changing the current tab, as with the real mouse.
    if (!right) b->user_select(index);
    if (alive) alive->release(right, at);
}

draw_context paint_tab_control(window_id host) {
    tab_bar* b = bar_of(host);
    if (!b) return draw_context::for_image(1, 1);
    return detail::picture_of_image(b->grab().toImage());
}

}  // namespace mdr::gui
