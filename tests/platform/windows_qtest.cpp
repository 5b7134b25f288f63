// Windows get their events through their one handler: created, sent now or posted for
// later in order, timed, and destroyed with their children.
#include "platform/gui/windows.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "platform/gui/message_box.h"
#include "platform/gui/user_input.h"
#include "platform/gui/widget_registry.h"
#include "platform/gui/window_order.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace mdr::gui {
namespace {

struct recorder {
    std::vector<std::string> seen;
    handler on(const std::string& name) {
        return [this, name](window_id, const event& e) -> result {
            if (e.kind == event_kind::create) seen.push_back(name + ":create");
            if (e.kind == event_kind::destroy) seen.push_back(name + ":destroy");
            if (e.kind == event_kind::user) seen.push_back(name + ":user" + std::to_string(e.message));
            if (e.kind == event_kind::timer) seen.push_back(name + ":timer" + std::to_string(e.timer_id));
            return e.kind == event_kind::user ? result(e.message) : std::nullopt;
        };
    }
};

event user(int message) {
    event e;
    e.kind = event_kind::user;
    e.message = message;
    return e;
}

// The toolkit keys what it stores for the program by this name; it must be the one the
// settings and data folders carry.
TEST(Windows, ApplicationIsNamedAsItsFolders) {
    EXPECT_EQ(QApplication::applicationName().toStdString(), "mindara2003");
}

// Long work shows its progress by painting what is due, also in a window not yet on the
// screen, while posted events and input keep waiting.
TEST(Windows, PaintEventsPaintWhatIsDueAndRunNothingElse) {
    std::vector<std::string> seen;
    handler h = [&seen](window_id, const event& e) -> result {
        if (e.kind == event_kind::update) seen.push_back("update");
        if (e.kind == event_kind::user) seen.push_back("user");
        return std::nullopt;
    };
    window_id frame = create_window({window_kind::frame, no_window, "t", {10, 10, 400, 300}, false, false, h});
    post_event(frame, user(1));
    process_paint_events();
    EXPECT_EQ(seen, std::vector<std::string>{"update"});
    process_paint_events();  // nothing is due any more
    EXPECT_EQ(seen, std::vector<std::string>{"update"});
    process_pending_events();
    EXPECT_EQ(seen, (std::vector<std::string>{"update", "user"}));
    destroy_window(frame);
}

// Small areas far apart are painted each in its own box, so two blinking corners do not
// repaint the whole window; areas that cover much of it are painted in one box round them.
TEST(Windows, ScatteredSmallAreasArePaintedInTheirOwnBoxes) {
    std::vector<screen_rect> painted;
    handler h = [&painted](window_id, const event& e) -> result {
        if (e.kind == event_kind::update) painted.push_back({e.left, e.top, e.right, e.bottom});
        return std::nullopt;
    };
    window_id frame = create_window({window_kind::frame, no_window, "t", {10, 10, 400, 300}, false, false, h});
    process_paint_events();
    const struct {
        std::vector<screen_rect> due;
        std::vector<screen_rect> boxes;
    } cases[] = {
        {{{0, 0, 10, 10}, {300, 200, 310, 210}}, {{0, 0, 10, 10}, {300, 200, 310, 210}}},
        // Overlapping areas are one box.
        {{{0, 0, 20, 20}, {10, 10, 30, 30}}, {{0, 0, 30, 30}}},
        // Two areas covering most of the window: one box round both.
        {{{0, 0, 300, 100}, {0, 150, 300, 250}}, {{0, 0, 300, 250}}},
    };
    for (const auto& c : cases) {
        painted.clear();
        for (const screen_rect& r : c.due) invalidate(frame, r);
        process_paint_events();
        std::vector<screen_rect> got = painted;
        auto less = [](const screen_rect& a, const screen_rect& b) {
            return std::tie(a.top, a.left, a.bottom, a.right) < std::tie(b.top, b.left, b.bottom, b.right);
        };
        std::sort(got.begin(), got.end(), less);
        EXPECT_EQ(got, c.boxes);
    }
    destroy_window(frame);
}

TEST(Windows, SendRunsNowAndPostRunsAfterInOrder) {
    recorder r;
    window_id frame = create_window({window_kind::frame, no_window, "t", {10, 10, 400, 300}, false, false, r.on("f")});
    EXPECT_TRUE(is_window(frame));
    post_event(frame, user(1));
    post_event(frame, user(2));
    EXPECT_EQ(send_event(frame, user(3)), 3);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"f:create", "f:user3"}));
    process_pending_events();
    EXPECT_EQ(r.seen, (std::vector<std::string>{"f:create", "f:user3", "f:user1", "f:user2"}));
    destroy_window(frame);
    EXPECT_FALSE(is_window(frame));
    EXPECT_EQ(send_event(frame, user(4)), std::nullopt);
}

TEST(Windows, PostedCallsRunOnceThePostedEventsHaveRun) {
    recorder r;
    window_id frame = create_window({window_kind::frame, no_window, "t", {10, 10, 400, 300}, false, false, r.on("f")});
    post_event(frame, user(1));
    post_call([&] { r.seen.push_back("call"); });
    post_event(frame, user(2));
    post_call([] { throw std::runtime_error("kept inside"); });  // never reaches the toolkit
    EXPECT_EQ(r.seen, std::vector<std::string>{"f:create"});
    process_pending_events();
    EXPECT_EQ(r.seen, (std::vector<std::string>{"f:create", "f:user1", "f:user2", "call"}));
    destroy_window(frame);
}

TEST(Windows, DestroyingAParentDestroysItsChildrenAfterIt) {
    recorder r;
    window_id frame = create_window({window_kind::frame, no_window, "t", {0, 0, 300, 200}, false, false, r.on("f")});
    window_id child = create_window({window_kind::child, frame, "", {0, 0, 50, 50}, false, true, r.on("c")});
    post_event(child, user(9));  // dropped: the window is gone when it would run
    destroy_window(frame);
    process_pending_events();
    EXPECT_FALSE(is_window(child));
    EXPECT_EQ(r.seen, (std::vector<std::string>{"f:create", "c:create", "f:destroy", "c:destroy"}));
}

TEST(Windows, HandlerMayDestroyItsWindowDuringCreate) {
    window_id made = create_window({window_kind::child, no_window, "", {0, 0, 10, 10}, false, false,
                                    [](window_id w, const event& e) -> result {
                                        if (e.kind == event_kind::create) destroy_window(w);
                                        return 0;
                                    }});
    EXPECT_FALSE(is_window(made));
}

TEST(Windows, ChildGeometryAndClientArea) {
    window_id frame = create_window({window_kind::frame, no_window, "t", {0, 0, 500, 400}, false, false, {}});
    window_id child = create_window({window_kind::child, frame, "", {20, 30, 120, 90}, false, true, {}});
    EXPECT_EQ(outer_rect(child), (screen_rect{20, 30, 120, 90}));
    EXPECT_EQ(client_rect(child), (screen_rect{0, 0, 100, 60}));
    move_window(child, {5, 5, 55, 25});
    EXPECT_EQ(outer_rect(child), (screen_rect{5, 5, 55, 25}));
    set_window_cursor(child, size_we_cursor);
    EXPECT_EQ(window_cursor(child), size_we_cursor);
    capture_mouse(child);
    EXPECT_EQ(mouse_capture(), child);
    destroy_window(frame);
    EXPECT_EQ(mouse_capture(), no_window);
}

// Raising moves a child to the top of its siblings, with scroll bars or without.
TEST(Windows, RaisingAChildPutsItOnTopOfItsSiblings) {
    window_id frame = create_window({window_kind::frame, no_window, "t", {0, 0, 500, 400}, false, false, {}});
    EXPECT_TRUE(stacked_child_windows(frame).empty());
    window_id a = create_window({window_kind::child, frame, "", {0, 0, 100, 100}, false, true, {}});
    window_spec barred{window_kind::child, frame, "", {50, 50, 150, 150}, false, true, {}};
    barred.scroll_bars = true;
    window_id b = create_window(barred);
    window_id c = create_window({window_kind::child, frame, "", {90, 90, 190, 190}, false, true, {}});
    EXPECT_EQ(stacked_child_windows(frame), (std::vector<window_id>{a, b, c}));
    raise_window(b);
    EXPECT_EQ(stacked_child_windows(frame), (std::vector<window_id>{a, c, b}));
    raise_window(a);
    raise_window(no_window);  // nothing happens
    EXPECT_EQ(stacked_child_windows(frame), (std::vector<window_id>{c, b, a}));
    destroy_window(frame);
}

TEST(Windows, TimerFiresUntilStopped) {
    recorder r;
    window_id w = create_window({window_kind::child, no_window, "", {0, 0, 10, 10}, false, false, r.on("w")});
    start_timer(w, 7, 1);
    for (int i = 0; i < 200 && r.seen.size() < 3; ++i) {
        process_pending_events();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    stop_timer(w, 7);
    ASSERT_GE(r.seen.size(), 2u);
    EXPECT_EQ(r.seen[1], "w:timer7");
    destroy_window(w);
}

// A handler that fails on an event from the toolkit does not fail silently: the user is told
// in a message box, and the program goes on to the next event.
TEST(Windows, AFailingHandlerIsToldToTheUser) {
    clear_box_log();
    int after = 0;
    window_id frame = create_window({window_kind::frame, no_window, "t", {0, 0, 300, 200}, false, false,
                                     [&](window_id, const event& e) -> result {
                                         if (e.kind != event_kind::user) return std::nullopt;
                                         if (e.message == 1) throw std::bad_alloc();
                                         if (e.message == 2) throw std::runtime_error("the disk went away");
                                         ++after;
                                         return 0;
                                     }});
    post_event(frame, user(1));
    post_event(frame, user(2));
    post_event(frame, user(3));
    process_pending_events();
    ASSERT_EQ(box_log().size(), 2u);
    EXPECT_EQ(box_log()[0].kind, box_kind::message);
    EXPECT_NE(box_log()[0].text.find("not enough memory"), std::string::npos) << box_log()[0].text;
    EXPECT_NE(box_log()[1].text.find("the disk went away"), std::string::npos) << box_log()[1].text;
    EXPECT_EQ(after, 1);
    destroy_window(frame);
    clear_box_log();
}

// While a long task holds the handlers, events from the toolkit wait (timer ticks are
// dropped), and run in their order when the last hold ends.
TEST(Windows, HeldHandlersRunTheirEventsAfterTheHold) {
    recorder r;
    window_id frame = create_window({window_kind::frame, no_window, "t", {0, 0, 300, 200}, false, false, r.on("f")});
    detail::hold_handlers();
    detail::hold_handlers();
    post_event(frame, user(1));
    detail::deliver(frame, user(2));
    event tick;
    tick.kind = event_kind::timer;
    tick.timer_id = 5;
    detail::deliver(frame, tick);
    process_pending_events();
    EXPECT_EQ(r.seen, (std::vector<std::string>{"f:create"}));
    detail::release_handlers();
    process_pending_events();
    EXPECT_EQ(r.seen, (std::vector<std::string>{"f:create"}));
    detail::release_handlers();
    process_pending_events();
    EXPECT_EQ(r.seen, (std::vector<std::string>{"f:create", "f:user1", "f:user2"}));
    destroy_window(frame);
}

// A progress window appears only after its delay; a scripted Cancel stops the task then.
TEST(Windows, ProgressBoxAppearsLateAndCanBeCancelled) {
    clear_box_log();
    set_progress_delay_ms(60000);
    {
        progress_box quick("Opening File", "Reading a.mdr ...");
        script_answer(answer_cancel());
        EXPECT_TRUE(quick.step(1, 2));  // too soon: no window, the answer stays queued
        EXPECT_EQ(scripted_answers_left(), 1u);
    }
    set_progress_delay_ms(0);
    {
        progress_box slow("Opening File", "Reading b.mdr ...");
        EXPECT_FALSE(slow.step(1, 2));
        EXPECT_FALSE(slow.step(2, 2));
    }
    {
        progress_box offscreen("Opening File", "Reading c.mdr ...");
        EXPECT_TRUE(offscreen.step(1, 2));  // no display and no answer: the task goes on
    }
    ASSERT_EQ(box_log().size(), 2u);
    EXPECT_EQ(box_log()[0].kind, box_kind::progress);
    EXPECT_EQ(box_log()[0].answer, 2);
    EXPECT_EQ(box_log()[1].answer, 1);
    set_progress_delay_ms(1000);
    clear_box_log();
}

// What a window's handler is told of keys and clicks, by the window's name.
struct input_log {
    std::vector<std::string> seen;
    handler on(const std::string& name) {
        return [this, name](window_id, const event& e) -> result {
            if (e.kind == event_kind::keydown) seen.push_back(name + ":key " + std::to_string(e.key));
            if (e.kind == event_kind::mousedown) seen.push_back(name + ":down " + std::to_string(e.x) + "," + std::to_string(e.y));
            if (e.kind == event_kind::mouseup) seen.push_back(name + ":up " + std::to_string(e.x) + "," + std::to_string(e.y));
            return std::nullopt;
        };
    }
};

// A child window that is destroyed or hidden while it has the keyboard hands it to its
// parent, not to whichever sibling the toolkit would pick.
TEST(Windows, AChildGoingAwayWithTheKeyboardHandsItToItsParent) {
    struct ending_case {
        const char* what;
        void (*end)(window_id);
    };
    const ending_case cases[] = {
        {"destroyed", [](window_id w) { destroy_window(w); }},
        {"hidden", [](window_id w) { show_window(w, false); }},
    };
    for (const ending_case& c : cases) {
        SCOPED_TRACE(c.what);
        input_log log;
        const window_id frame = create_window({window_kind::frame, no_window, "t", {10, 10, 400, 300}, false, true, log.on("frame")});
        const window_id a = create_window({window_kind::child, frame, "", {0, 0, 100, 100}, false, true, log.on("a")});
        create_window({window_kind::child, frame, "", {100, 0, 200, 100}, false, true, log.on("b")});
        process_pending_events();
        set_focus(a);
        process_pending_events();
        user_type_later('A', 0, "a");
        process_pending_events();
        c.end(a);
        user_type_later('B', 0, "b");
        process_pending_events();
        EXPECT_EQ(log.seen, (std::vector<std::string>{"a:key 65", "frame:key 66"}));
        EXPECT_EQ(focus_window(), frame);
        destroy_window(frame);
        process_pending_events();
    }
}

// A tip lies over a window: a click on the tip, as the window system may still deliver it,
// reaches the window under it at the same place, and the tip is told nothing.
TEST(Windows, APopupPassesTheMouseToTheWindowUnderIt) {
    input_log log;
    const window_id frame = create_window({window_kind::frame, no_window, "t", {10, 10, 400, 300}, false, true, {}});
    const window_id under = create_window({window_kind::child, frame, "", {50, 50, 250, 150}, false, true, log.on("under")});
    process_pending_events();
    const screen_point at = client_to_screen(under, {20, 30});
    const window_id tip =
        create_window({window_kind::popup, frame, "", {at.x - 5, at.y - 5, at.x + 60, at.y + 20}, false, true, log.on("tip")});
    process_pending_events();
    ASSERT_TRUE(user_click_later(tip, {5, 5}));
    process_pending_events();
    EXPECT_EQ(log.seen, (std::vector<std::string>{"under:down 20,30", "under:up 20,30"}));
    destroy_window(frame);
    process_pending_events();
}

}  // namespace
}  // namespace mdr::gui
