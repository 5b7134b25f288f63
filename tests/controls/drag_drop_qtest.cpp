// Drag and drop between windows: which window hears which phase of a drag, in which order,
// with which fields, over the program's own windows and as a drag arriving from another
// running instance; and what is refused (texts over the cap, foreign or malformed payloads).
#include "controls/drag_drop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/drag_drop_wire.h"
#include "platform/gui/drag_drop.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "shell/state/text_box_codes.h"

namespace mdr {
namespace {

using gui::screen_point;

// A frame at the screen's corner with three child windows side by side: A and B are
// targets that log what they hear, C is not registered.
class DragDrop : public ::testing::Test {
protected:
    void SetUp() override {
        frame = gui::create_window({gui::window_kind::frame, no_window, "dd", {0, 0, 640, 240}, false, true, {}});
        a = child({10, 10, 110, 110});
        b = child({200, 10, 300, 110});
        c = child({400, 10, 500, 110});
        gui::process_pending_events();
        dd_register(a, logger("A"));
        dd_register(b, logger("B"));
    }
    void TearDown() override {
        gui::set_outside_drag_runner({});
        gui::destroy_window(frame);
        gui::process_pending_events();
    }

    window_id child(gui::screen_rect r) {
        return gui::create_window({gui::window_kind::child, frame, "", r, false, true, {}});
    }
    dd_callback logger(std::string name) {
        return [this, name](const dd_mess& m) {
            log.push_back(name + " " + phase_name(m.phase));
            heard.push_back(m);
        };
    }
    static std::string phase_name(dd_phase p) {
        switch (p) {
            case dd_phase::dragbeg: return "dragbeg";
            case dd_phase::drag: return "drag";
            case dd_phase::dragend: return "dragend";
            case dd_phase::drop: return "drop";
        }
        return "?";
    }
    // Client point p of window w in the client pixels of source a.
    screen_point in(window_id w, screen_point p) const {
        const screen_point s = gui::client_to_screen(w, p);
        const screen_point o = gui::client_to_screen(a, {0, 0});
        return {s.x - o.x, s.y - o.y};
    }

    window_id frame = no_window, a = no_window, b = no_window, c = no_window;
    std::vector<std::string> log;
    std::vector<dd_mess> heard;
};

TEST_F(DragDrop, RegisteringAgainKeepsOnlyTheSecondCallback) {
    int first = 0, second = 0;
    dd_register(b, [&](const dd_mess&) { ++first; });
    dd_register(b, [&](const dd_mess&) { ++second; });
    EXPECT_TRUE(dd_drag(a, in(b, {5, 5}), 0, "t"));
    dd_drop(a, in(b, {5, 5}), 0, "t");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 3);  // dragbeg, drag, drop
}

// Over A, twice over B, back over A, dropped on A: each entry begins once, each step is a
// drag, leaving for another window ends it, and the drop ends the drag with no dragend.
TEST_F(DragDrop, PhasesFollowTheCursorFromWindowToWindow) {
    EXPECT_TRUE(dd_drag(a, {20, 30}, 1, "row"));
    EXPECT_TRUE(dd_drag(a, in(b, {7, 8}), 1, "row"));
    EXPECT_TRUE(dd_drag(a, in(b, {9, 10}), 1, "row"));
    EXPECT_TRUE(dd_drag(a, {40, 50}, 1, "row"));
    dd_drop(a, {41, 51}, 1, "row");
    EXPECT_EQ(log, (std::vector<std::string>{"A dragbeg", "A drag", "A dragend", "B dragbeg", "B drag", "B drag",
                                             "B dragend", "A dragbeg", "A drag", "A drop"}));
    // The fields: the target and the source, the point in the target's client pixels and
    // the caller's number, both zero when entering and leaving.
    ASSERT_EQ(heard.size(), 10u);
    EXPECT_EQ(heard[4].target, b);
    EXPECT_EQ(heard[4].source, a);
    EXPECT_EQ(heard[4].point, (screen_point{7, 8}));
    EXPECT_EQ(heard[4].number, 1);
    EXPECT_EQ(heard[6].target, b);
    EXPECT_EQ(heard[6].point, (screen_point{0, 0}));
    EXPECT_EQ(heard[6].number, 0);
    EXPECT_EQ(heard[9].target, a);
    EXPECT_EQ(heard[9].point, (screen_point{41, 51}));
    for (const dd_mess& m : heard) EXPECT_EQ(m.text, "row");
}

// A window that is not a target hears nothing and takes no drag; the drop there ends the
// drag, so the next drag over A begins afresh.
TEST_F(DragDrop, AWindowThatIsNoTargetHearsNothing) {
    EXPECT_TRUE(dd_drag(a, {20, 20}, 0, "t"));
    EXPECT_FALSE(dd_drag(a, in(c, {5, 5}), 0, "t"));
    dd_drop(a, in(c, {5, 5}), 0, "t");
    EXPECT_EQ(log, (std::vector<std::string>{"A dragbeg", "A drag", "A dragend"}));
    log.clear();
    EXPECT_TRUE(dd_drag(a, {20, 20}, 0, "t"));
    dd_drop(a, in(frame, {600, 200}), 0, "t");  // on the frame, no target either
    EXPECT_EQ(log, (std::vector<std::string>{"A dragbeg", "A drag"}));
}

// The open in-place text box ends its editing before the drop is delivered, as a click
// elsewhere would end it.
TEST_F(DragDrop, ADropFirstEndsTheOpenTextBox) {
    std::vector<int> box_heard;
    window_id box = gui::create_window({gui::window_kind::child, frame, "", {10, 150, 110, 200}, false, true,
                                        [&](window_id, const gui::event& e) -> gui::result {
                                            if (e.kind == gui::event_kind::user) {
                                                box_heard.push_back(e.message);
                                                log.push_back("box");
                                            }
                                            return std::nullopt;
                                        }});
    textbox_inst_.push_back({box, 1, 3, 0});
    dd_drag(a, in(b, {5, 5}), 0, "t");
    dd_drop(a, in(b, {5, 5}), 0, "t");
    textbox_inst_.clear();
    EXPECT_EQ(box_heard, (std::vector<int>{textbox_event::commit}));
    EXPECT_EQ(log, (std::vector<std::string>{"B dragbeg", "B drag", "box", "B drop"}));
}

TEST_F(DragDrop, TextsArriveWholeOrNotAtAll) {
    const std::string whole[] = {std::string(255, 'q'), std::string(600, 'q'), "a \"quoted\"\nline\r\\",
                                 std::string("nul\0byte\xFF\xFE", 10), std::string((1u << 20) - 64, 'x')};
    for (const std::string& text : whole) {
        heard.clear();
        EXPECT_TRUE(dd_drag(a, in(b, {5, 5}), 0, text));
        dd_drop(a, in(b, {5, 5}), 0, text);
        ASSERT_EQ(heard.size(), 3u);
        for (const dd_mess& m : heard) EXPECT_TRUE(m.text == text) << text.size();
    }
    // Two mebibytes exceed what other instances accept, so no window is given them.
    heard.clear();
    const std::string huge(2u << 20, 'h');
    EXPECT_FALSE(dd_drag(a, in(b, {5, 5}), 0, huge));
    dd_drop(a, in(b, {5, 5}), 0, huge);
    EXPECT_TRUE(heard.empty());
}

// Leaving the program's windows hands the drag to the toolkit with the record of the text;
// the window left hears dragend, and the caller's drop afterwards delivers nothing more.
TEST_F(DragDrop, LeavingTheProgramHandsTheDragToTheToolkit) {
    std::vector<std::string> carried;
    gui::set_outside_drag_runner([&](window_id source, const std::string& payload) {
        EXPECT_EQ(source, a);
        carried.push_back(payload);
        return true;
    });
    const screen_point outside = in(frame, {2000, 2000});
    EXPECT_TRUE(dd_drag(a, in(b, {5, 5}), 1, "x\"y"));
    EXPECT_FALSE(dd_drag(a, outside, 1, "x\"y"));
    dd_drop(a, in(b, {5, 5}), 1, "x\"y");
    EXPECT_EQ(log, (std::vector<std::string>{"B dragbeg", "B drag", "B dragend"}));
    ASSERT_EQ(carried.size(), 1u);
    const auto p = read_dd_payload(carried[0]);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->source, a);
    EXPECT_EQ(p->number, 1);
    EXPECT_EQ(p->text, "x\"y");
}

// What the toolkit carried, arriving over our windows: from this instance (the drag came
// back) the source is the window it started in; from another it is 0.
TEST_F(DragDrop, ADragArrivingThroughTheToolkitIsHeardInOrder) {
    std::string carried;
    gui::set_outside_drag_runner([&](window_id, const std::string& payload) {
        carried = payload;
        return false;
    });
    const std::string text = "line\nbreak \"q\" \xC3\x28";  // not UTF-8
    dd_drag(a, in(frame, {2000, 2000}), 1, text);
    ASSERT_FALSE(carried.empty());
    std::string foreign = write_dd_payload({"00000000deadbeef", a, 1, text});
    for (const std::string* payload : {&carried, &foreign}) {
        log.clear();
        heard.clear();
        const std::string& t = gui::private_drag_type;
        EXPECT_TRUE(gui::user_drag_event(a, gui::incoming_phase::enter, {3, 4}, t, *payload));
        EXPECT_TRUE(gui::user_drag_event(a, gui::incoming_phase::move, {5, 6}, t, *payload));
        gui::user_drag_event(a, gui::incoming_phase::leave, {}, t, {});
        EXPECT_FALSE(gui::user_drag_event(c, gui::incoming_phase::enter, {1, 1}, t, *payload));
        gui::user_drag_event(c, gui::incoming_phase::leave, {}, t, {});
        EXPECT_TRUE(gui::user_drag_event(b, gui::incoming_phase::enter, {8, 9}, t, *payload));
        EXPECT_TRUE(gui::user_drag_event(b, gui::incoming_phase::move, {8, 9}, t, *payload));
        EXPECT_TRUE(gui::user_drag_event(b, gui::incoming_phase::drop, {10, 11}, t, *payload));
        EXPECT_EQ(log, (std::vector<std::string>{"A dragbeg", "A drag", "A dragend", "B dragbeg", "B drag", "B drop"}));
        ASSERT_EQ(heard.size(), 6u);
        EXPECT_EQ(heard[1].point, (screen_point{5, 6}));
        EXPECT_EQ(heard[5].point, (screen_point{10, 11}));
        EXPECT_EQ(heard[5].target, b);
        EXPECT_EQ(heard[5].number, 1);
        EXPECT_EQ(heard[5].source, payload == &carried ? a : no_window);
        for (const dd_mess& m : heard) EXPECT_TRUE(m.text == text);
    }
}

TEST_F(DragDrop, ForeignMalformedOrHugeDropsAreIgnored) {
    const std::string t = gui::private_drag_type;
    const std::string good = write_dd_payload({"00000000deadbeef", 5, 0, "ok"});
    struct arrival {
        std::string type;
        std::string bytes;
    };
    const arrival ignored[] = {
        {"text/plain", good},                                          // not our type
        {t, "dd_payload(00000000deadbeef,5,0,\"ok\""},                 // cut short
        {t, "dd_payload(00000000deadbeef,5,0,\"ok\")trailing"},
        {t, "rm -rf /"},
        {t, ""},
        {t, write_dd_payload({"00000000deadbeef", 5, 0, std::string(2u << 20, 'h')})},  // over the cap
    };
    for (const arrival& x : ignored) {
        EXPECT_FALSE(gui::user_drag_event(b, gui::incoming_phase::enter, {1, 1}, x.type, x.bytes));
        EXPECT_FALSE(gui::user_drag_event(b, gui::incoming_phase::move, {1, 1}, x.type, x.bytes));
        EXPECT_FALSE(gui::user_drag_event(b, gui::incoming_phase::drop, {1, 1}, x.type, x.bytes));
    }
    EXPECT_TRUE(log.empty());
    // The same window still takes a good drop afterwards.
    EXPECT_TRUE(gui::user_drag_event(b, gui::incoming_phase::enter, {1, 1}, t, good));
    EXPECT_TRUE(gui::user_drag_event(b, gui::incoming_phase::drop, {1, 1}, t, good));
    EXPECT_EQ(log, (std::vector<std::string>{"B dragbeg", "B drop"}));
}

}  // namespace
}  // namespace mdr
