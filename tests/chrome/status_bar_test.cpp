// The status bar's arithmetic: where the items go for a frame width, how many level tabs of
// what width, which levels they show and how they are captioned, how a ticker message
// scrolls, and how much history is kept.
#include <gtest/gtest.h>

#include <string>

#include "chrome/level_tabs.h"
#include "chrome/ticker.h"
#include "controls/status_items.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "shell/settings/settings.h"
#include "support/document_fixture.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

// Calls the layout, tab, ticker and message functions directly with chosen numbers and compares
// what they return or leave in shared tables such as tabwidth_, tabswidth_, log_ and messg_q_.
// Because those tables are global, SetUp resets the status items, level tabs, ticker and view
// state once the base fixture is ready. A layout has to run before item positions or hits are
// read, and a tab width must be computed or stored before tabs are dragged or captioned. Scrolling
// needs no timer here: each step takes a row and returns the next one.
class StatusBar : public testing_support::document_fixture {
protected:
    void SetUp() override {
        document_fixture::SetUp();
        reset_status_items();
        reset_level_tabs();
        reset_ticker();
        reset_view_state();
        // With 0 here a message keeps the colour it was posted with, which the first message of
        // the colour test relies on.
        regi_set_int("Hint", 1, 0);
    }
    // The result is dereferenced at once, so the id must belong to an existing item. The row is a
    // copy and does not follow a later layout.
    static status_button_row item(int id) { return *status_button(id); }
};

TEST_F(StatusBar, LayoutAt700PixelsSharesTheFreeWidthByTheRatio) {
    layout_status_items(700, 185, 50);
    // D = 700 - 133 - 185 - 38 - 80 - 11 = 253, halves rounded away from zero.
    EXPECT_EQ(item(status_item::ticker).x, 133);
    // A ratio of 50 gives each side 126.5, so both become 127 and together take one pixel more
    // than D.
    EXPECT_EQ(item(status_item::ticker).w, 127);
    EXPECT_EQ(item(status_item::description).x, 262);
    EXPECT_EQ(item(status_item::description).w, 127);
    EXPECT_EQ(item(status_item::level_down).x, 390);
    EXPECT_EQ(item(status_item::level_tabs).x, 411);
    EXPECT_EQ(item(status_item::level_tabs).w, 185);
    EXPECT_EQ(item(status_item::level_up).x, 598);
    EXPECT_EQ(item(status_item::level).x, 619);
    // The Level item starts at the window's left edge (the window is one pixel narrower).
    EXPECT_EQ(status_item_rect(item(status_item::level), 699).left, 0);
    // x counts from the right: scale at 0 is the rightmost item, while level has the greatest x
    // and is drawn at the left edge.
    EXPECT_EQ(item(status_item::scale).x, 0);
    EXPECT_EQ(item(status_item::counts).x, 84);
}

TEST_F(StatusBar, LayoutOfANarrowFrameGivesNoNegativeWidths) {
    layout_status_items(100, 185, 50);
    // The same sum gives 100 - 133 - 185 - 38 - 80 - 11 = -347 here, which must end as width 0 for
    // both items.
    EXPECT_EQ(item(status_item::ticker).w, 0);
    EXPECT_EQ(item(status_item::description).w, 0);
}

TEST_F(StatusBar, HitTestFindsItemsSplittersAndNothingRightOfScale) {
    layout_status_items(700, 185, 50);
    const int r = 699;
    EXPECT_EQ(status_item_at(10, r, 185)->id, status_item::level);
    // Positions from the right turn into window coordinates by subtraction: the description's left
    // edge is 699 - 262 - 127 = 310, and the ticker's is 699 - 133 - 127 = 439. The two splitters
    // are hit at these edges.
    EXPECT_EQ(status_item_at(185 + 125, r, 185)->id, status_item::tabs_splitter);
    EXPECT_EQ(status_item_at(185 + 127 + 127, r, 185)->id, status_item::ratio_splitter);
    EXPECT_EQ(status_item_at(150, r, 185)->id, status_item::level_tabs);
    EXPECT_EQ(status_item_at(r - 50, r, 185)->id, status_item::zoom_in);
    EXPECT_EQ(status_item_at(r - 1, r, 185)->id, status_item::scale);
    EXPECT_FALSE(status_item_at(r + 1, r, 185));
}

struct tabs_case {
    int width_param, levels, frame, tab_width, count;
};

TEST_F(StatusBar, TabWidthAndCount) {
    // A width parameter of 0 or below lets the number of levels decide: 5 levels give 44 pixels,
    // 20 give 30, and 1 or 2 levels still get three tabs of 60. A parameter of 8 gives 80 pixels
    // and 1000 is held to 500. A frame of 100 still keeps one tab.
    const tabs_case cases[] = {
        {0, 5, 1000, 44, 5},  {0, 2, 1000, 60, 3},   {0, 1, 1000, 60, 3},   {0, 20, 1000, 30, 12},
        {8, 10, 600, 80, 5},  {8, 10, 100, 80, 1},   {-7, 5, 1000, 44, 5},  {1000, 5, 1000, 500, 1},
    };
    for (const tabs_case& c : cases) {
        compute_level_tabs(c.width_param, c.levels, c.frame);
        SCOPED_TRACE(std::to_string(c.width_param) + " " + std::to_string(c.levels));
        EXPECT_EQ(single_value(tabwidth_, 0), c.tab_width);
        EXPECT_EQ(tabswidth_[tabswidth_.first()].count, c.count);
        // The 5 pixels are added once for the strip, not per tab: five tabs of 44 make 225.
        EXPECT_EQ(tabswidth_[tabswidth_.first()].total, c.count * c.tab_width + 5);
    }
}

TEST_F(StatusBar, ALongNameOfTheOnlyLevelWidensTwoTabs) {
    set_string_para(para::level_name(1), std::string(20, 'n'));
    compute_level_tabs(0, 1, 1000);
    // Twenty characters at 7 pixels make 140, and two such tabs plus 5 make 285.
    EXPECT_EQ(single_value(tabwidth_, 0), 140);
    EXPECT_EQ(tabswidth_[tabswidth_.first()].total, 285);
    set_string_para(para::level_name(1), std::string(100000, 'n'));
    compute_level_tabs(0, 1, 1000);
    // However long the name, the tab stops growing at 150.
    EXPECT_EQ(single_value(tabwidth_, 0), 150);
    set_string_para(para::level_name(1), std::string(12, 'n'));
    compute_level_tabs(0, 1, 1000);
    // Twelve characters do not widen the tab: it keeps the 60 pixels that a single level gets
    // without a name.
    EXPECT_EQ(single_value(tabwidth_, 0), 60);
}

TEST_F(StatusBar, FiveLevelsShowFiveTabsAroundTheCurrentLevel) {
    set_para(para::lowest_level, 1);
    set_para(para::highest_level, 5);
    EXPECT_EQ(level_tabs_width(true, 1000), 225);
    EXPECT_EQ(shown_tab_levels(1).first, 1);
    EXPECT_EQ(shown_tab_levels(1).last, 5);
    // Level 8 lies above the highest level but must still have a tab, so the five tabs end on it:
    // 8 - 5 + 1 = 4.
    EXPECT_EQ(shown_tab_levels(8).first, 4);
    EXPECT_EQ(shown_tab_levels(8).last, 8);
    // Parameters of any value give a strip, never a runaway count.
    set_para(para::lowest_level, -2147483647);
    set_para(para::highest_level, 2147483647);
    // The span between these two levels does not fit in an int, yet the strip stays at twelve tabs
    // of 30.
    EXPECT_EQ(level_tabs_width(true, 1000), 12 * 30 + 5);
}

TEST_F(StatusBar, CaptionsFitTheTabWidth) {
    const std::pair<int, std::string> cases[] = {{40, "12"}, {50, "Lev12"}, {65, "Lev 12"}, {70, "Level 12"}};
    for (const auto& [width, caption] : cases) {
        // Storing the width directly tests the caption apart from the width computation.
        store_single_value(tabwidth_, width);
        EXPECT_EQ(level_tab_caption(1, 12), caption);
        // With 2 as first argument the caption is the long form even at 40 pixels.
        EXPECT_EQ(level_tab_caption(2, 12), "Level 12");
    }
    set_string_para(para::level_name(12), "Ideas");
    EXPECT_EQ(level_tab_caption(1, 12), "Ideas");
}

TEST_F(StatusBar, SplitterDragKeepsAtLeastOneTabOfOnePixel) {
    compute_level_tabs(0, 5, 1000);
    // 108 is where the tabs start counting for this drag: (240 - 108) / 44 = 3 tabs.
    drag_tabs_splitter(108 + 44 * 3, 1000, false);
    EXPECT_EQ(tabswidth_[tabswidth_.first()].count, 3);
    drag_tabs_splitter(0, 1000, false);
    EXPECT_EQ(tabswidth_[tabswidth_.first()].count, 1);
    drag_tabs_splitter(5000, 1000, false);
    // This is 715 / 44, so 16 whole tabs; the part of a tab left over is dropped.
    EXPECT_EQ(tabswidth_[tabswidth_.first()].count, (1000 - 241 - 44) / 44);
    // With Ctrl the 16 tabs stay and their width changes instead: 620 / 16 gives 38.
    drag_tabs_splitter(128 + 60 * 16, 1000, true);  // Ctrl: C clamped to 1000 - 252
    EXPECT_EQ(single_value(tabwidth_, 0), (748 - 128) / 16);
    drag_tabs_splitter(5000, 300, false);  // a window too narrow for more than one
    drag_tabs_splitter(0, 300, true);
    EXPECT_GE(single_value(tabwidth_, 0), 1);
    EXPECT_EQ(tabswidth_[tabswidth_.first()].count, 1);
    // A position far left of the strip counts as the first tab.
    EXPECT_EQ(level_at_x(-1000), single_value(first_tab_lev_, 1));
}

TEST_F(StatusBar, AThreeCharacterMessageScrollsOutAndIsDropped) {
    ticker_timer_row s{1, 20, 0};
    const std::string text = "abc";
    int ticks = 0;
    while (s.offset > 1) {
        // Each step moves the text by 2 pixels, so an offset of 20 needs 10 steps.
        s = ticker_scroll_step(s, text.substr(s.skip), 6, false);
        ++ticks;
    }
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(s.offset, 0);
    for (int skipped = 1; skipped <= 3; ++skipped) {
        s = ticker_scroll_step(s, text.substr(s.skip), 6, false);  // one character leaves
        EXPECT_EQ(s.skip, skipped);
        // The offset jumps forward by the width of the character that left, 6, so the remaining
        // text does not appear to jump. Three more steps bring it back to 0.
        EXPECT_EQ(s.offset, 6);
        for (int k = 0; k < 3; ++k) s = ticker_scroll_step(s, text.substr(s.skip), 6, false);
        EXPECT_EQ(s.offset, 0);
    }
    // With no text left the row returns to its starting offset and skip, ready for the next
    // message.
    s = ticker_scroll_step(s, "", 0, false);
    EXPECT_EQ(s, (ticker_timer_row{1, 20, 0}));
    // A UTF-8 character leaves whole.
    s = ticker_scroll_step({1, 0, 0}, "\xC3\xA9x", 6, false);
    // skip counts bytes: the first character takes two, and stopping between them would leave
    // broken text.
    EXPECT_EQ(s.skip, 2);
}

TEST_F(StatusBar, TickIntervalsFollowTheSpeedSetting) {
    const std::pair<int, int> cases[] = {{0, 120}, {1, 84}, {2, 48}, {3, 12}, {-5, 120}, {99, 12}};
    for (const auto& [speed, ms] : cases) {
        regi_set_int("Hint", 2, speed);
        // Each speed step takes 36 ms off 120; speeds outside 0 to 3 act as the nearest end.
        EXPECT_EQ(ticker_interval(false), ms);
    }
    EXPECT_EQ(ticker_interval(true), 500);
}

TEST_F(StatusBar, HistoryKeepsTheLast5000Characters) {
    std::string all;
    for (int i = 0; i < 60; ++i) {
        const std::string text(99, static_cast<char>('a' + i % 26));
        post_ticker_message(0, 0, text, 0);
        all += text + "\n";
    }
    ASSERT_EQ(all.size(), 6000u);
    // Each message takes 100 characters with its line break, so the first ten of the sixty are
    // gone.
    EXPECT_EQ(log_[log_.first()].text, all.substr(1000));
    post_ticker_message(0, 0, std::string(7000, 'z'), 0);
    // The line break counts towards the 5000, which leaves room for 4999 characters of the
    // message.
    EXPECT_EQ(log_[log_.first()].text, std::string(4999, 'z') + "\n");
}

TEST_F(StatusBar, PostingColoursAndEmptiesTheQueue) {
    post_ticker_message(0, gui::rgb(1, 2, 3), "one", 7);
    regi_set_int("Hint", 1, 3);
    post_ticker_message(0, gui::rgb(1, 2, 3), "two", 0);
    regi_set_int("Hint", 1, 44);  // outside 0..6: the message's own colour
    post_ticker_message(0, gui::rgb(1, 2, 3), "three", 0);
    ASSERT_EQ(messg_q_.size(), 3u);
    std::vector<ticker_message_row> rows(messg_q_.begin(), messg_q_.end());
    EXPECT_EQ(rows[0], (ticker_message_row{"one", gui::rgb(1, 2, 3), 7}));
    EXPECT_EQ(rows[1].colour, gui::rgb(255, 0, 0));
    EXPECT_EQ(rows[2].colour, gui::rgb(1, 2, 3));
    store_single_value(ticker_ratio_, 80);
    // Posting with -3 leaves one message where three were waiting and puts the ratio back from 80
    // to 50.
    post_ticker_message(-3, 0, "Downloading...", 0);
    EXPECT_EQ(messg_q_.size(), 1u);
    EXPECT_EQ(single_value(ticker_ratio_, 0), 50);
}

}  // namespace
}  // namespace mdr
