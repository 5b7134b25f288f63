// Scroll bars of a window: they take their room from the client area, keep the range and
// position the program gives them, and report what the user does as scroll events without
// moving by themselves.
#include "platform/gui/windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>
#include <vector>

#include "platform/gui/widget_registry.h"

namespace mdr::gui {
namespace {

struct scroll_seen {
    int bar, code, pos;
    friend bool operator==(const scroll_seen&, const scroll_seen&) = default;
};

// A window with scroll bars whose handler records scroll events and, when follow is set,
// moves the bar where the event says, as a program that accepts every move would.
struct scrolled_window {
    std::vector<scroll_seen> seen;
    std::vector<event> natives;
    bool follow = false;
    window_id frame = no_window;
    window_id w = no_window;

    explicit scrolled_window(bool visible = false) {
        frame = create_window({window_kind::frame, no_window, "t", {0, 0, 500, 400}, false, visible, {}});
        window_spec s{window_kind::child, frame, "", {10, 20, 210, 170}, false, true,
                      [this](window_id id, const event& e) -> result {
                          if (e.kind == event_kind::native) natives.push_back(e);
                          if (e.kind != event_kind::scroll) return std::nullopt;
                          seen.push_back({e.button, e.notify, e.x});
                          if (follow && e.notify == scroll_code::thumb_position) set_scroll_pos(id, e.button, e.x);
                          if (follow && e.notify >= scroll_code::line_up && e.notify <= scroll_code::page_down)
                              set_scroll_pos(id, e.button, e.x + (e.notify % 2 ? -40 : 40));
                          return 0;
                      },
                      true};
        w = create_window(s);
        set_scroll_range(w, horizontal_bar, -2000, 2000);
        set_scroll_range(w, vertical_bar, -2000, 2000);
    }
    ~scrolled_window() { destroy_window(frame); }

    QScrollBar* bar(int which) {
        QWidget* box = detail::widget_of(w)->parentWidget();
        for (QScrollBar* b : box->findChildren<QScrollBar*>())
            if (b->orientation() == (which == horizontal_bar ? Qt::Horizontal : Qt::Vertical)) return b;
        return nullptr;
    }
};

TEST(ScrollBars, TakeTheirRoomFromTheClientArea) {
    scrolled_window sw;
    EXPECT_EQ(outer_rect(sw.w), (screen_rect{10, 20, 210, 170}));
    screen_rect c = client_rect(sw.w);
    int extent = 200 - c.width();
    EXPECT_GT(extent, 0);
    EXPECT_EQ(c.height(), 150 - extent);  // the same thickness at the bottom as at the right

    move_window(sw.w, {0, 0, 300, 100});
    EXPECT_EQ(client_rect(sw.w), (screen_rect{0, 0, 300 - extent, 100 - extent}));

    window_id plain = create_window({window_kind::child, sw.frame, "", {0, 0, 200, 150}, false, true, {}});
    EXPECT_EQ(client_rect(plain), (screen_rect{0, 0, 200, 150}));
    EXPECT_EQ(scroll_pos(plain, vertical_bar), 0);  // a window without bars ignores them
    set_scroll_pos(plain, vertical_bar, 5);
    EXPECT_EQ(scroll_pos(plain, vertical_bar), 0);
}

// The bars have the classic platform's width, 16 pixels, for the windows' own bars and for
// those of lists, and the thumb stands out from its track: across the bar, the thumb's face
// and the track differ clearly in brightness.
TEST(ScrollBars, ClassicWidthAndAThumbThatStandsOut) {
    scrolled_window sw(true);
    move_window(sw.w, {0, 0, 300, 300});
    set_scroll_pos(sw.w, vertical_bar, -2000);
    EXPECT_GE(300 - client_rect(sw.w).width(), 16);
    QListWidget list;
    for (int i = 0; i < 100; ++i) list.addItem(QString::number(i));
    list.resize(200, 100);
    list.show();
    EXPECT_GE(list.verticalScrollBar()->sizeHint().width(), 16);

    QScrollBar* bar = sw.bar(vertical_bar);
    ASSERT_NE(bar, nullptr);
    const QImage shown = bar->grab().toImage();
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = Qt::Vertical;
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = opt.sliderValue = bar->value();
    opt.pageStep = bar->pageStep();
    opt.singleStep = bar->singleStep();
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
    const QRect track = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddPage, bar);
    ASSERT_FALSE(thumb.isEmpty());
    ASSERT_FALSE(track.isEmpty());
    // The mean grey of the middle of a rectangle, away from its edges.
    auto grey = [&shown](const QRect& r) {
        const QRect in = r.adjusted(3, 3, -3, -3);
        long sum = 0, n = 0;
        for (int y = in.top(); y <= in.bottom(); ++y)
            for (int x = in.left(); x <= in.right(); ++x, ++n) sum += qGray(shown.pixel(x, y));
        return n ? static_cast<int>(sum / n) : 0;
    };
    EXPECT_GE(std::abs(grey(thumb) - grey(track)), 24) << grey(thumb) << " " << grey(track);
}

// A frame's client widget is its central widget and a tool window's is its top widget;
// both move into the box that holds the bars, and must survive the move.
TEST(ScrollBars, FrameAndToolWindowsKeepTheirClientArea) {
    int closes = 0;
    window_spec frame_spec{window_kind::frame, no_window, "f", {0, 0, 400, 300}, false, true, {}, true};
    window_id frame = create_window(frame_spec);
    window_spec tool_spec{window_kind::tool, frame, "t", {50, 50, 250, 200}, false, true,
                          [&closes](window_id, const event& e) -> result {
                              if (e.kind == event_kind::closerequest) ++closes;
                              return e.kind == event_kind::closerequest ? result(0) : std::nullopt;
                          },
                          true};
    window_id tool = create_window(tool_spec);
    process_pending_events();
    for (window_id w : {frame, tool}) {
        ASSERT_TRUE(detail::widget_of(w));
        EXPECT_TRUE(detail::widget_of(w)->isVisible());
        set_scroll_range(w, vertical_bar, 0, 10);
        set_scroll_pos(w, vertical_bar, 4);
        EXPECT_EQ(scroll_pos(w, vertical_bar), 4);
    }
    QWidget* tool_top = detail::widget_of(tool)->window();
    EXPECT_NE(tool_top, detail::widget_of(tool));  // the box is the tool window now
    EXPECT_LT(client_rect(tool).width(), tool_top->width());
    tool_top->close();  // the handler keeps it open
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(is_window(tool));
    destroy_window(frame);
    EXPECT_FALSE(is_window(tool));
}

TEST(ScrollBars, ShownWindowReportsTheClientSize) {
    scrolled_window sw(true);
    process_pending_events();
    EXPECT_TRUE(sw.bar(vertical_bar)->isVisible());
    screen_rect c = client_rect(sw.w);
    EXPECT_EQ(detail::backing_store(sw.w)->width(), c.width());
    EXPECT_EQ(detail::backing_store(sw.w)->height(), c.height());
}

TEST(ScrollBars, RangeAndPositionRoundTripWithoutEvents) {
    scrolled_window sw;
    set_scroll_pos(sw.w, horizontal_bar, 150);
    set_scroll_pos(sw.w, vertical_bar, -1999);
    EXPECT_EQ(scroll_pos(sw.w, horizontal_bar), 150);
    EXPECT_EQ(scroll_pos(sw.w, vertical_bar), -1999);
    set_scroll_pos(sw.w, vertical_bar, 5000);  // kept inside the range
    EXPECT_EQ(scroll_pos(sw.w, vertical_bar), 2000);
    set_scroll_range(sw.w, horizontal_bar, 0, 100);
    EXPECT_EQ(scroll_pos(sw.w, horizontal_bar), 100);
    set_scroll_pos(sw.w, 2, 7);  // no such bar
    EXPECT_EQ(scroll_pos(sw.w, 2), 0);
    process_pending_events();
    EXPECT_TRUE(sw.seen.empty());
}

TEST(ScrollBars, UserActionsReportTheirCodeAndLeaveTheBarToTheProgram) {
    struct row {
        QAbstractSlider::SliderAction action;
        int code;
    };
    const row rows[] = {
        {QAbstractSlider::SliderSingleStepSub, scroll_code::line_up},
        {QAbstractSlider::SliderSingleStepAdd, scroll_code::line_down},
        {QAbstractSlider::SliderPageStepSub, scroll_code::page_up},
        {QAbstractSlider::SliderPageStepAdd, scroll_code::page_down},
        {QAbstractSlider::SliderToMinimum, scroll_code::top},
        {QAbstractSlider::SliderToMaximum, scroll_code::bottom},
    };
    scrolled_window sw;
    set_scroll_pos(sw.w, vertical_bar, 100);
    for (const row& r : rows) {
        sw.seen.clear();
        sw.bar(vertical_bar)->triggerAction(r.action);
        EXPECT_EQ(sw.seen, (std::vector<scroll_seen>{{vertical_bar, r.code, 100}})) << r.code;
        EXPECT_EQ(scroll_pos(sw.w, vertical_bar), 100) << r.code;
    }
    sw.follow = true;
    sw.seen.clear();
    sw.bar(horizontal_bar)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(sw.seen, (std::vector<scroll_seen>{{horizontal_bar, scroll_code::line_down, 0}}));
    EXPECT_EQ(scroll_pos(sw.w, horizontal_bar), 40);
}

TEST(ScrollBars, DraggedThumbTracksThenSpringsBackUnlessTheProgramTakesIt) {
    for (bool follow : {false, true}) {
        scrolled_window sw;
        sw.follow = follow;
        QScrollBar* b = sw.bar(vertical_bar);
        b->setSliderDown(true);
        b->setSliderPosition(300);
        b->setSliderPosition(700);
        b->setSliderDown(false);
        EXPECT_EQ(sw.seen, (std::vector<scroll_seen>{{vertical_bar, scroll_code::thumb_track, 300},
                                                     {vertical_bar, scroll_code::thumb_track, 700},
                                                     {vertical_bar, scroll_code::thumb_position, 700}}));
        EXPECT_EQ(scroll_pos(sw.w, vertical_bar), follow ? 700 : 0);
        EXPECT_EQ(b->sliderPosition(), follow ? 700 : 0);
    }
}

TEST(ScrollBars, MouseClickEndsWithEndOfScrollAndWheelGoesToTheWindow) {
    scrolled_window sw(true);
    process_pending_events();
    set_scroll_pos(sw.w, vertical_bar, -2000);
    QScrollBar* b = sw.bar(vertical_bar);
    // Below the thumb (at the top of the range) and above the bottom arrow: a page down.
    QPointF at(b->width() / 2.0, b->height() - b->width() - 4.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, b->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(b, &press);
    QApplication::sendEvent(b, &release);
    EXPECT_EQ(sw.seen, (std::vector<scroll_seen>{{vertical_bar, scroll_code::page_down, -2000},
                                                 {vertical_bar, scroll_code::end_scroll, -2000}}));
    EXPECT_EQ(scroll_pos(sw.w, vertical_bar), -2000);

    QWheelEvent wheel(at, b->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(b, &wheel);
    ASSERT_EQ(sw.natives.size(), 1u);
    EXPECT_EQ(sw.natives[0].message, native_message::mouse_wheel);
    EXPECT_EQ(sw.natives[0].wparam, -120);
    EXPECT_EQ(scroll_pos(sw.w, vertical_bar), -2000);
}

}  // namespace
}  // namespace mdr::gui
