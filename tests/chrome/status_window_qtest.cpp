// The status window in a frame: it lies along the frame's bottom, a held Zoom In repeats on
// the window's timer with shrinking delays until the button is let go, items take their
// values, a press on a level tab runs the action that visits its level, and Message
// History writes the history to the per-user folder.
#include "chrome/status_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chrome/level_tabs.h"
#include "chrome/ticker.h"
#include "controls/status_items.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/text_editor.h"
#include "platform/gui/windows.h"
#include "render/object_action_hooks.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "support/document_fixture.h"
#include "support/scoped_env.h"
#include "support/slurp.h"
#include "support/temp_folder.h"
#include "textwin/hypertext_window.h"
#include "textwin/message_history.h"

namespace mdr {
namespace {

// Drives a status window inside a frame by sending it mouse and timer events directly, so no test
// waits for real time. Menu commands that reach the frame are collected in commands, while timers,
// settings and shared tables show the other effects. SetUp registers the window class before
// creating the window, and enters the frame in main_inst_ in between. Tests that click call
// layout_status_bar first, because x_of takes its position from the laid-out items.
class StatusWindow : public testing_support::document_fixture {
protected:
    window_id frame = no_window;
    window_id status = no_window;
    std::vector<int> commands;  // menu tags the frame received

    void SetUp() override {
        document_fixture::SetUp();
        register_status_window();
        // The handler captures this and notes the tag of each menu event, in order of arrival.
        frame = gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, 700, 400}, false, false,
                                    [this](window_id, const gui::event& e) -> gui::result {
                                        if (e.kind == gui::event_kind::menu) commands.push_back(e.tag);
                                        return 0;
                                    }});
        main_inst_.push_back({frame});
        create_status_window(frame);
        status = *only_window(status_inst_);
    }
    void TearDown() override {
        // The frame's handler points into this fixture, so the frame is destroyed before the base
        // class tears down.
        gui::destroy_window(frame);
        document_fixture::TearDown();
    }

    // y stays at 8, about the middle of the 17-pixel bar, so x alone decides which item is hit.
    gui::result mouse(gui::event_kind kind, int x, int button = 0) {
        gui::event e;
        e.kind = kind;
        e.x = x;
        e.y = 8;
        e.button = button;
        return gui::send_event(status, e);
    }
    // Delivers a timer event at once, whether or not that timer is running; this lets tests send
    // late or stale ticks. Delays are checked through gui::timer_interval instead.
    gui::result tick(int id) {
        gui::event e;
        e.kind = gui::event_kind::timer;
        e.timer_id = id;
        return gui::send_event(status, e);
    }
    // Counts over the whole test, since commands is not emptied between steps.
    int zoom_ins() const { return static_cast<int>(std::count(commands.begin(), commands.end(), menu_tag::zoom_in)); }
    // Gives the middle of an item in window coordinates. The item must exist, and the result holds
    // until the next layout or resize.
    int x_of(int id) const {
        const item_rect r = status_item_rect(*status_button(id), gui::client_rect(status).right);
        return (r.left + r.right) / 2;
    }
};

TEST_F(StatusWindow, LiesAlongTheFrameBottom) {
    layout_status_bar(0);
    const gui::screen_rect frame_client = gui::client_rect(frame);
    // The left edge at 1 makes the window one pixel narrower than the frame's client area, and it
    // is 17 pixels high.
    EXPECT_EQ(gui::outer_rect(status),
              (gui::screen_rect{1, frame_client.bottom - 17, frame_client.right, frame_client.bottom}));
}

TEST_F(StatusWindow, HeldZoomInRepeatsAfter300Then150ThenEvery100Milliseconds) {
    layout_status_bar(1);
    mouse(gui::event_kind::mousedown, x_of(status_item::zoom_in));
    // The press itself zooms once, before any timer tick, and arms the first delay.
    EXPECT_EQ(zoom_ins(), 1);
    EXPECT_EQ(gui::timer_interval(status, status_repeat_timer), 300);
    const int delays[] = {150, 100, 100};
    for (int k = 0; k < 3; ++k) {
        tick(status_repeat_timer);
        // Each tick zooms once more and sets the next delay, so after three ticks there are four
        // commands in all.
        EXPECT_EQ(zoom_ins(), 2 + k);
        EXPECT_EQ(gui::timer_interval(status, status_repeat_timer), delays[k]);
    }
    mouse(gui::event_kind::mouseup, x_of(status_item::zoom_in));
    EXPECT_FALSE(gui::timer_interval(status, status_repeat_timer));
    // A tick already on its way when the button is let go must not zoom again, so the count stays
    // at 4.
    tick(status_repeat_timer);
    EXPECT_EQ(zoom_ins(), 4);
}

TEST_F(StatusWindow, ALostCaptureEndsTheRepeat) {
    layout_status_bar(1);
    mouse(gui::event_kind::mousedown, x_of(status_item::zoom_in));
    // The capture is lost without a mouseup. The next tick must notice this, send no command and
    // leave no timer running, or the zoom would go on with no button held.
    gui::release_mouse();
    tick(status_repeat_timer);
    EXPECT_EQ(zoom_ins(), 1);
    EXPECT_FALSE(gui::timer_interval(status, status_repeat_timer));
}

TEST_F(StatusWindow, ClicksRunOnReleaseAndSplitterDragsSaveTheRatio) {
    layout_status_bar(1);
    mouse(gui::event_kind::mousedown, x_of(status_item::level));
    // Unlike Zoom In, the level item does nothing on the press; its command is sent on the
    // release.
    EXPECT_TRUE(commands.empty());
    mouse(gui::event_kind::mouseup, x_of(status_item::level));
    EXPECT_EQ(commands, std::vector<int>{menu_tag::level_dialog});

    const int total = tabswidth_[tabswidth_.first()].total;
    // The 127 is a fixed offset and not the ticker's width: the description starts 125 pixels
    // after the tab strip, and a gap of 2 follows it. With a strip of 185 and a description of 127
    // this gives 439.
    const int splitter = total + status_button(status_item::description)->w + 127;
    mouse(gui::event_kind::mousedown, splitter);
    mouse(gui::event_kind::mousemove, 100000);
    // The ratio is saved during the drag already, and a position far to the right is held to 99.
    EXPECT_EQ(regi_get_int("Hint", 6), 99);
    mouse(gui::event_kind::mouseup, -5);
    // The release applies its own position as well; far to the left the ratio stops at 10. The
    // setting and the table must agree, since the layout and the next start read one or the other.
    EXPECT_EQ(regi_get_int("Hint", 6), 10);
    EXPECT_EQ(single_value(ticker_ratio_, 0), 10);
}

// The press itself runs the action Goto Level ID with the tab's level; holding the button
// repeats nothing and the release runs no command.
TEST_F(StatusWindow, APressOnALevelTabRunsGotoLevelIdAtOnce) {
    std::vector<std::string> actions;
    // Replacing the hook records each action as code, reference and extension, so the test needs
    // no real action to run.
    hooks::object_actions.run_object_action = [&](int code, std::uint16_t ref, const std::string& extension) {
        actions.push_back(std::to_string(code) + " " + std::to_string(ref) + " '" + extension + "'");
    };
    set_para(para::lowest_level, 1);
    set_para(para::highest_level, 6);
    layout_status_bar(1);
    const int x = x_of(status_item::level_tabs);
    mouse(gui::event_kind::mousedown, x);
    // The expected level comes from level_at_x at the same x, so the check does not depend on
    // which levels the strip shows.
    EXPECT_EQ(actions, std::vector<std::string>{"11 0 '" + std::to_string(level_at_x(x)) + "'"});
    EXPECT_FALSE(gui::timer_interval(status, status_repeat_timer));
    mouse(gui::event_kind::mouseup, x);
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(actions.size(), 1u);
}

TEST_F(StatusWindow, ItemsRedrawOnlyWhenTheyChange) {
    layout_status_bar(1);
    EXPECT_TRUE(set_status_item(status_item::description, 5));
    EXPECT_EQ(single_value(txt_, 0), 5);
    EXPECT_TRUE(set_status_item(status_item::scale, 120));
    EXPECT_EQ(single_value(mag_, 0), 120);
    // An id that belongs to no item is answered with false.
    constexpr int no_such_item = 7;
    EXPECT_FALSE(set_status_item(no_such_item, 0));
    show_status_text("Loading x.mdr");
    // txt_ holds a number and not the text itself; status_text turns that number back into the
    // string.
    EXPECT_EQ(status_text(single_value(txt_, -1)), "Loading x.mdr");
    // A number without a text gives this fixed string instead of failing.
    EXPECT_EQ(status_text(8), "No text given!!!");
}

// The level item counts the current level among the levels even when nothing is on it yet:
// going down to an empty level 2 showed "Lev 2 of 1".
TEST_F(StatusWindow, LevelItemCountsTheCurrentLevel) {
    struct row {
        int lowest, highest, current;
        const char* shown;
    };
    // The range is first widened to take in the current level, then worded. If it starts at 1 the
    // short form is used: 1 to 1 at level 2 becomes 1 to 2, "Lev 2 of 2". Otherwise both ends are
    // shown: 1 to 3 at level 0 becomes "0 of 0 to 3".
    const row cases[] = {
        {1, 5, 3, "Lev 3 of 5"},      {-1, 5, 2, "2 of -1 to 5"}, {1, 1, 2, "Lev 2 of 2"},
        {1, 3, 0, "0 of 0 to 3"},     {2, 4, 1, "Lev 1 of 4"},    {-3, -1, 1, "1 of -3 to 1"},
    };
    for (const row& c : cases) {
        set_para(para::lowest_level, c.lowest);
        set_para(para::highest_level, c.highest);
        ASSERT_TRUE(set_status_item(status_item::level, c.current));
        EXPECT_EQ(status_item_text(status_item::level), c.shown) << c.lowest << ".." << c.highest << " at " << c.current;
    }
    set_para(para::object_count, 57);
    set_para(para::link_count, 23);
    // The counts are read from the document's parameters when the text is asked for, objects first
    // and links second.
    EXPECT_EQ(status_item_text(status_item::counts), "57:23");
}

TEST_F(StatusWindow, TickerTicksDrawAndRearm) {
    layout_status_bar(1);
    post_ticker_message(0, 0, "abc", 0);
    // Posting into an idle ticker starts its timer, so the row already holds an id.
    const int first = timer_[timer_.first()].timer;
    tick(first + 1000);  // a stale id does nothing
    EXPECT_EQ(timer_[timer_.first()].timer, first);
    tick(first);
    const ticker_timer_row now = timer_[timer_.first()];
    // Each tick replaces the timer, and the new id is what makes a late tick of the old one
    // recognisable.
    EXPECT_NE(now.timer, first);
    // One step of 2 pixels from the starting offset of 20.
    EXPECT_EQ(now.offset, 18);
    EXPECT_EQ(gui::timer_interval(status, now.timer), 84);
    EXPECT_TRUE(pause_ticker());
    EXPECT_FALSE(gui::timer_interval(status, now.timer));
    // The result tells whether a running ticker was stopped, so a second pause gives false.
    EXPECT_FALSE(pause_ticker());
    restart_ticker();
    // The restart uses a short first delay of 10 ms and keeps the offset, so the message goes on
    // from where it stood.
    EXPECT_EQ(gui::timer_interval(status, timer_[timer_.first()].timer), 10);
    EXPECT_EQ(timer_[timer_.first()].offset, 18);
}

TEST_F(StatusWindow, MessageHistoryWritesTheFileAndClipboardMessagesQueue) {
    testing_support::temp_folder folder("status");
    // The per-user folder is redirected for this test, which keeps the history file out of the
    // real one.
    testing_support::scoped_env data("XDG_DATA_HOME", folder.path().c_str());
    gui::set_clipboard_text("line one\nline two");
    EXPECT_TRUE(forward_status_popup_item(menu_tag::clipboard_message));
    ASSERT_EQ(messg_q_.size(), 1u);
    // The line break becomes a space, so a message stays on one line and the history's own line
    // breaks separate messages.
    EXPECT_EQ(messg_q_[messg_q_.first()].text, "line one line two");
    EXPECT_TRUE(show_message_history());
    EXPECT_EQ(testing_support::slurp(folder.file("mindara2003/message.txt")), "line one line two\n");
    // Shown read-only with the newest message in view.
    ASSERT_EQ(wind_inst_.size(), 1u);
    const text_window_row shown = wind_inst_[wind_inst_.first()];
    EXPECT_EQ(shown.kind, text_kind::text_file);
    EXPECT_TRUE(gui::editor_read_only(shown.win));
    // The caret stands past the last character, which brings the end of the text into view.
    EXPECT_EQ(gui::editor_caret(shown.win), gui::editor_length(shown.win) + 1);
    gui::destroy_window(shown.win);
    // The window was destroyed directly, so its row is removed here too and no entry is left
    // pointing at it.
    wind_inst_.clear();
    EXPECT_TRUE(forward_status_popup_item(menu_tag::next_message));
    EXPECT_TRUE(messg_q_.empty());
    // The result tells whether the item belongs to this popup, not whether a message was there: an
    // empty queue still gives true and shows a box.
    EXPECT_TRUE(forward_status_popup_item(menu_tag::next_message));
    EXPECT_EQ(boxes, std::vector<std::string>{"Next Message: No more message"});
    EXPECT_FALSE(forward_status_popup_item(menu_tag::whats_this));  // not the status window's popup
}

}  // namespace
}  // namespace mdr
