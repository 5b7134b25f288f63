// A tip opens when its 400 ms timer fires with the mouse still inside the rectangle, and
// not while suspended, switched off, behind a modal dialog or already on show; the title
// reaches the status line either way. The timer is fired by hand, as the frame passes it on.
#include "controls/tooltips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/windows.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "support/document_fixture.h"
#include "support/private_settings_folder.h"

namespace mdr {
namespace {

class Tooltips : public testing_support::document_fixture {
protected:
    testing_support::private_settings_folder settings{"tooltips"};
    window_id frame = no_window;
    std::vector<std::string> status;
    const rect save_rect{28, 0, 57, 28};

    void SetUp() override {
        document_fixture::SetUp();
        reset_tooltips();
        register_tooltips();
        hooks::shell.show_status_text = [this](const std::string& t) { status.push_back(t); };
        frame = gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, 800, 600}, false, true, {}});
        main_inst_.push_back({frame});
        gui::process_pending_events();
    }
    void TearDown() override {
        reset_tooltips();
        gui::destroy_window(frame);
        document_fixture::TearDown();
    }
    void rest_mouse_at(int x, int y) { gui::set_cursor_position(gui::client_to_screen(frame, {x, y})); }
    bool tip_shown() const { return only_window(tip_inst_).has_value(); }
};

TEST_F(Tooltips, TipOpensWhenTheTimerFiresWithTheMouseInside) {
    rest_mouse_at(40, 10);
    schedule_tooltip(save_rect, "Save", "Save current file");
    ASSERT_EQ(tip_timer_.size(), 1U);
    EXPECT_FALSE(tip_shown());

    handle_tooltip_timer(tip_timer_id + 1);  // another timer of the frame
    EXPECT_FALSE(tip_shown());
    EXPECT_TRUE(status.empty());

    handle_tooltip_timer(tip_timer_id);
    EXPECT_EQ(status, std::vector<std::string>{"Save current file"});
    ASSERT_TRUE(tip_shown());
    EXPECT_TRUE(tip_timer_.empty());
    ASSERT_EQ(tip_rect_.size(), 1U);
    EXPECT_EQ(tip_rect_[tip_rect_.first()].key, "Save");
    EXPECT_EQ(tip_rect_[tip_rect_.first()].shown, "Save");

    // Resting on the same item again shows no second tip.
    const window_id first = *only_window(tip_inst_);
    schedule_tooltip(save_rect, "Save", "Save current file");
    handle_tooltip_timer(tip_timer_id);
    EXPECT_EQ(only_window(tip_inst_), first);

    close_tooltip();
    EXPECT_FALSE(tip_shown());
    EXPECT_TRUE(tip_rect_.empty());
    EXPECT_FALSE(gui::is_window(first));
}

TEST_F(Tooltips, ClosingTheTipRunsWhatItsTimerWasHanded) {
    rest_mouse_at(40, 10);
    int closed = 0;
    schedule_tooltip(save_rect, "Save", "Save current file");
    handle_tooltip_timer(tip_timer_id, [&closed] { ++closed; });
    ASSERT_TRUE(tip_shown());
    EXPECT_EQ(closed, 0);
    close_tooltip();
    EXPECT_EQ(closed, 1);
}

TEST_F(Tooltips, NoTipWhenTheMouseLeftTheRectangleButTheTitleShows) {
    rest_mouse_at(58, 10);  // just right of the rectangle; its edges count as inside
    schedule_tooltip(save_rect, "Save", "Save current file");
    handle_tooltip_timer(tip_timer_id);
    EXPECT_FALSE(tip_shown());
    EXPECT_EQ(status, std::vector<std::string>{"Save current file"});

    rest_mouse_at(57, 28);
    schedule_tooltip(save_rect, "Save", "");
    handle_tooltip_timer(tip_timer_id);
    EXPECT_TRUE(tip_shown());
    EXPECT_EQ(status.size(), 1U);  // an empty title changes nothing
}

TEST_F(Tooltips, BlockedRequestsAndTips) {
    rest_mouse_at(40, 10);
    struct block_case {
        const char* what;
        void (*set)();
        bool request_kept;
    };
    const block_case cases[] = {
        {"suspended at request", [] { suspend_tooltips(); }, false},
        {"switched off", [] { regi_set_int("Menu", 6, 0); }, false},
        {"modal dialog", [] { modaldlg_inst_.push_back({window_id{999}, 10001}); }, false},
    };
    for (const block_case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        schedule_tooltip(save_rect, "Save", "Save current file");
        EXPECT_EQ(tip_timer_.size(), c.request_kept ? 1U : 0U);
        handle_tooltip_timer(tip_timer_id);
        EXPECT_FALSE(tip_shown());
        resume_tooltips();
        regi_set_int("Menu", 6, 1);
        modaldlg_inst_.clear();
    }

    // Suspended while pending: the title still shows, the tip does not.
    schedule_tooltip(save_rect, "Save", "Save current file");
    suspend_tooltips();
    suspend_tooltips();
    handle_tooltip_timer(tip_timer_id);
    EXPECT_FALSE(tip_shown());
    EXPECT_EQ(status.back(), "Save current file");
    resume_tooltips();  // one resume after two suspends allows them again
    EXPECT_FALSE(tooltips_suspended());

    // A tip on show stays while tips are suspended; a new request replaces a pending one.
    schedule_tooltip(save_rect, "Save", "");
    handle_tooltip_timer(tip_timer_id);
    ASSERT_TRUE(tip_shown());
    suspend_tooltips();
    EXPECT_TRUE(tip_shown());
    resume_tooltips();
    schedule_tooltip(save_rect, "Lock", "a");
    schedule_tooltip(save_rect, "Undo", "b");
    ASSERT_EQ(tip_timer_.size(), 1U);
    handle_tooltip_timer(tip_timer_id);
    EXPECT_EQ(tip_rect_[tip_rect_.first()].key, "Undo");
}

TEST_F(Tooltips, ObjectTipsShowTheObjectsTextOnlyWhenAskedForAnObject) {
    j_.push_back(object(7).with_contents("Short text"));
    rest_mouse_at(40, 10);
    schedule_tooltip(save_rect, "7", "", tip_kind::object);
    handle_tooltip_timer(tip_timer_id);
    ASSERT_TRUE(tip_shown());
    EXPECT_EQ(tip_rect_[tip_rect_.first()].shown, "Short text");
    close_tooltip();

    // A number from elsewhere (a field's text) is shown as it stands.
    schedule_tooltip(save_rect, "7", "");
    handle_tooltip_timer(tip_timer_id);
    ASSERT_TRUE(tip_shown());
    EXPECT_EQ(tip_rect_[tip_rect_.first()].shown, "7");
    close_tooltip();

    wind_inst_.push_back({window_id{4242}, 7, 1});  // its text window is open: no tip
    schedule_tooltip(save_rect, "7", "", tip_kind::object);
    handle_tooltip_timer(tip_timer_id);
    EXPECT_FALSE(tip_shown());
}

TEST(TooltipText, ObjectTextIsCutAfter45Characters) {
    const std::string hundred(100, 'a');
    EXPECT_EQ(object_tip_for(hundred).shown, std::string(45, 'a') + "...");
    EXPECT_EQ(object_tip_for(hundred).lines, 1);
    EXPECT_EQ(object_tip_for("").shown, "(empty)");
    EXPECT_EQ(object_tip_for(std::string(45, 'b')).shown, std::string(45, 'b'));
    const object_tip_text three = object_tip_for("one\ntwo\nthree and some more text to pass 45 chars");
    EXPECT_EQ(three.lines, 2);
    // A character of two bytes at the cut is not split.
    const std::string umlauts = std::string(44, 'x') + "\xC3\xA4" + "rest";
    EXPECT_EQ(object_tip_for(umlauts).shown, std::string(44, 'x') + "...");
}

TEST(TooltipText, PlaceFollowsTheScreenEdges) {
    const measure_text ten_px = [](std::string_view s) { return gui::text_size{static_cast<int>(10 * s.size()), 14}; };
    struct place_case {
        int lines;
        std::string text;
        gui::screen_point p;
        rect r;
        std::string shown;
    };
    const place_case cases[] = {
        {1, "Save", {100, 100}, {100, 119, 152, 133}, "Save"},
        // 50 pixels from the right edge and 100 wide: left of the cursor, 12 pixels past it.
        {1, std::string(10, 'w'), {1230, 100}, {1130, 119, 1242, 133}, std::string(10, 'w')},
        // Near the bottom: 31 pixels above the cursor.
        {1, "Save", {100, 1000}, {100, 969, 152, 983}, "Save"},
        {2, "one\ntwo\nthree", {100, 100}, {100, 119, 172, 147}, "one\ntwo..."},
        {2, "one\ntwo", {100, 100}, {100, 119, 142, 147}, "one\ntwo"},
    };
    for (const place_case& c : cases) {
        SCOPED_TRACE(c.text);
        const tip_placement t = compute_tip_rect(c.lines, c.text, c.p, 1280, 1024, ten_px);
        EXPECT_EQ(t.r, c.r);
        EXPECT_EQ(t.shown, c.shown);
    }
}

}  // namespace
}  // namespace mdr
