// The tab control of the GUI layer: a change of tab by mouse or key is asked first and can
// be refused, setting the tab tells nothing, and a second control replaces the first.
#include "platform/gui/tab_control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QWidget>

#include <vector>

#include "platform/gui/widget_registry.h"

namespace mdr::gui {
namespace {

// Drives a tab control on a host window inside a hidden frame and checks the notices its handler
// hears against the tab that is current afterwards. Each test builds its own window pair, and the
// handler logs every notice in order, so clearing the log between steps isolates what one action
// sent. Setting the refuse flag makes the handler turn down a change at the asking stage. The
// handler captures the fixture's address, so the fixture must outlive the control.
struct tab_window {
    window_id frame = no_window;
    window_id host = no_window;
    std::vector<tab_notice_kind> heard;
    bool refuse = false;

    tab_window() {
        window_spec f;
        f.kind = window_kind::frame;
        f.rect = {0, 0, 300, 200};
        f.visible = false;
        frame = create_window(f);
        window_spec c;
        c.parent = frame;
        c.rect = {0, 0, 250, 40};
        host = create_window(c);
    }
    ~tab_window() { destroy_window(frame); }

    void make(std::vector<tab_spec> tabs) {
        create_tab_control(host, tabs, {}, 0, 0, [this](window_id, const tab_notice& n) {
            heard.push_back(n.kind);
            return refuse && n.kind == tab_notice_kind::pagechanging;
        });
    }
};

TEST(TabBar, ChangesAreAskedFirstAndARefusalKeepsTheTab) {
    tab_window t;
    t.make({{"One"}, {"Two"}, {"Three"}});
    EXPECT_EQ(current_tab(t.host), 0);
    EXPECT_TRUE(t.heard.empty());  // making the control tells nothing

    click_tab(t.host, 2);
    EXPECT_EQ(t.heard, (std::vector<tab_notice_kind>{tab_notice_kind::pagechanging, tab_notice_kind::pagechanged,
                                                     tab_notice_kind::click}));
    EXPECT_EQ(current_tab(t.host), 2);

    t.heard.clear();
    t.refuse = true;
    auto* bar = detail::widget_of(t.host)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(bar, &left);
    // The last argument makes this a right click: it sends rclick alone, so the single
    // pagechanging expected below comes from the refused key.
    click_tab(t.host, 0, true);
    EXPECT_EQ(current_tab(t.host), 2);
    EXPECT_EQ(t.heard, (std::vector<tab_notice_kind>{tab_notice_kind::pagechanging, tab_notice_kind::rclick}));

    t.heard.clear();
    t.refuse = false;
    // From tab 2 the key now reaches tab 1; unlike a mouse click, it adds no click notice after
    // pagechanged.
    QApplication::sendEvent(bar, &left);
    EXPECT_EQ(current_tab(t.host), 1);
    set_current_tab(t.host, 0);
    // Index 5 is past the last tab, 2, so tab 0 stays current.
    set_current_tab(t.host, 5);
    EXPECT_EQ(current_tab(t.host), 0);
    EXPECT_EQ(t.heard, (std::vector<tab_notice_kind>{tab_notice_kind::pagechanging, tab_notice_kind::pagechanged}));
}

TEST(TabBar, ASecondControlReplacesTheFirstAndTheControlFillsItsHost) {
    tab_window t;
    t.make({{"One"}, {"Two"}});
    t.make({{"Alone"}});
    // Runs pending deferred deletions, as no event loop does so here; a replaced bar still
    // awaiting deletion would otherwise be counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(detail::widget_of(t.host)->findChildren<QTabBar*>().size(), 1);
    EXPECT_EQ(tab_count(t.host), 1);
    EXPECT_EQ(tab_text(t.host, 0), "Alone");
    EXPECT_EQ(tab_control_rect(t.host), (screen_rect{0, 0, 250, 40}));
    destroy_tab_control(t.host);
    EXPECT_FALSE(has_tab_control(t.host));
    // Without a control the queries still answer: -1 for the tab, and a picture one pixel wide
    // below.
    EXPECT_EQ(current_tab(t.host), -1);
    click_tab(t.host, 0);  // nothing left to click
    EXPECT_EQ(paint_tab_control(t.host).width(), 1);
}

}  // namespace
}  // namespace mdr::gui
