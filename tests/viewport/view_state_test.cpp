// The view state changes only through change_view_state and its rules: zoom steps that
// keep their precision and refuse to leave the range, line and page steps that stop at
// the edge, the wheel that repeats the last scroll or a recorded displacement, and the
// readers the painter and the save use.
#include "shell/state/status_item_codes.h"
#include "viewport/view_state.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "document/hooks.h"
#include "document/open_document.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/save_document.h"
#include "shell/hooks.h"
#include "shell/ui/dialog_common.h"
#include "support/change_probe.h"
#include "support/document_fixture.h"

namespace mdr {
namespace {

class ViewState : public testing_support::document_fixture {
protected:
    testing_support::view_redraw_probe redraws;

    void SetUp() override {
        document_fixture::SetUp();
        reset_view_state();
    }
    void TearDown() override {
        reset_view_state();
        document_fixture::TearDown();
    }

    static view_pos_row at(std::int32_t x, std::int32_t y) {
        EXPECT_TRUE(change_view_state(view_target_scroll_x, view_code::thumb_position, x));
        EXPECT_TRUE(change_view_state(view_target_scroll_y, view_code::thumb_position, y));
        return get_view_state();
    }
};

TEST_F(ViewState, StartsAtTheOriginOnLevelOneAtFullSize) {
    EXPECT_EQ(get_view_state(), (view_pos_row{0, 0, 1, 10000, 100, 13}));
    change_view_state(view_target_zoom, view_code::zoom_in, 0);
    reset_view_state();
    EXPECT_EQ(get_view_state(), (view_pos_row{0, 0, 1, 10000, 100, 13}));
    EXPECT_EQ(sbar_latest_[sbar_latest_.first()], (scroll_latest_row{1, 0, 20}));
}

TEST_F(ViewState, ZoomInStepsUntilTheLargestScale) {
    const int shown[] = {110, 121, 133, 146, 161, 177, 194, 214, 235, 259};
    for (int zoom : shown) {
        EXPECT_TRUE(change_view_state(view_target_zoom, view_code::zoom_in, 0));
        EXPECT_EQ(get_view_state().zoom, zoom);
        EXPECT_TRUE(testing_support::status_marked(status_item::scale));
    }
    EXPECT_EQ(get_view_state().scale, 25939);  // precision kept in hundredths of a per cent
    EXPECT_EQ(get_units_per_pixel_of_view(), 1300 / 259);
    const view_pos_row before = get_view_state();
    const int redraws_before = redraws;
    EXPECT_TRUE(change_view_state(view_target_zoom, view_code::zoom_in, 0));  // 28531 would pass 27500
    EXPECT_EQ(get_view_state(), before);
    EXPECT_EQ(redraws, redraws_before);
}

TEST_F(ViewState, ZoomOutStepsAndToOneHundredPercent) {
    const int shown[] = {90, 82, 75};
    for (int zoom : shown) {
        EXPECT_TRUE(change_view_state(view_target_zoom, view_code::zoom_out, 0));
        EXPECT_EQ(get_view_state().zoom, zoom);
    }
    EXPECT_EQ(get_view_state().scale, 7514);
    EXPECT_EQ(get_view_state().tolerance, 17);

    EXPECT_TRUE(change_view_state(view_target_zoom, view_code::set, 100));
    EXPECT_EQ(get_view_state(), (view_pos_row{0, 0, 1, 10000, 100, 13}));
    // Outside 1..275 per cent nothing changes and the call succeeds; a huge value from a
    // document must not wrap around into the range.
    for (std::int32_t zoom : {300, 0, -5, INT_MAX, INT_MIN, 42949673}) {
        redraws = 0;
        EXPECT_TRUE(change_view_state(view_target_zoom, view_code::set, zoom)) << zoom;
        EXPECT_EQ(get_view_state().scale, 10000) << zoom;
        EXPECT_EQ(redraws, 0) << zoom;
    }
    EXPECT_TRUE(change_view_state(view_target_zoom, view_code::set, 50));
    EXPECT_EQ(get_view_state(), (view_pos_row{0, 0, 1, 5000, 50, 26}));
}

TEST_F(ViewState, ZoomStepScalesThePositionAbout0_0) {
    at(100, -55);
    EXPECT_TRUE(change_view_state(view_target_zoom, view_code::zoom_in, 0));
    EXPECT_EQ(get_view_state(), (view_pos_row{110, -61, 1, 11000, 110, 11}));  // -60.5 rounds away from 0
    EXPECT_TRUE(change_view_state(view_target_zoom, view_code::zoom_out, 0));
    EXPECT_EQ(get_view_state().scroll_x, 100);
}

// Regression: the scaled ScrollX was kept when only the scaled ScrollY left the range.
TEST_F(ViewState, RefusedZoomStepChangesNothing) {
    const std::pair<std::int32_t, std::int32_t> positions[] = {{1900, 0}, {0, 1900}, {300, -1900}, {-1900, 1900}};
    for (auto [x, y] : positions) {
        reset_view_state();
        const view_pos_row before = at(x, y);
        redraws = 0;
        EXPECT_FALSE(change_view_state(view_target_zoom, view_code::zoom_in, 0)) << x << "," << y;
        EXPECT_EQ(get_view_state(), before) << x << "," << y;
        EXPECT_EQ(redraws, 0);
        EXPECT_TRUE(pending_change_marks().status_items.empty());
    }
}

TEST_F(ViewState, StepsAndThumbMovesStopAtTheEdge) {
    struct row {
        int target, code;
        std::int32_t value, start;
        bool ok;
        std::int32_t end;
    };
    const row rows[] = {
        {1, 1, 0, -1980, false, -1980},  // line up would reach -2020
        {1, 1, 0, -1960, true, -2000},
        {1, 2, 0, 1960, true, 2000},
        {1, 2, 0, 1961, false, 1961},
        {0, 3, 0, 0, true, -200},       // page left
        {0, 4, 0, 1801, false, 1801},   // page right would reach 2001
        {0, 20, 0, -2000, false, -2000},
        {0, 21, 0, -2000, true, -1999},
        {0, 5, 2000, 7, true, 2000},    // thumb position
        {0, 5, 2001, 7, false, 7},
        {1, 6, -2000, 7, true, -2000},  // thumb track, as a position
        {1, 6, -2001, 7, false, 7},
        {1, 24, 3000, 7, true, 7},      // a set out of range does nothing and succeeds
        {1, 24, -3, 7, true, -3},
        {1, 7, 0, 7, true, 7},          // top and bottom have no rule
        {1, 8, 0, 7, true, 7},
        {1, 99, 0, 7, true, 7},
        {1, 0, 500, 7, true, 7},        // end of scroll
    };
    for (const row& r : rows) {
        reset_view_state();
        ASSERT_TRUE(set_view_field(r.target, r.start));
        redraws = 0;
        EXPECT_EQ(change_view_state(r.target, r.code, r.value), r.ok) << r.code << " from " << r.start;
        EXPECT_EQ(*get_view_field(r.target), r.end) << r.code << " from " << r.start;
        EXPECT_EQ(redraws, r.end != r.start ? 1 : 0) << r.code << " from " << r.start;
    }
}

TEST_F(ViewState, LevelIsSetWithinItsRangeAndShownInTheStatusWindow) {
    EXPECT_TRUE(change_view_state(view_target_level, view_code::set, -250));
    EXPECT_EQ(get_view_state().level, -250);
    EXPECT_TRUE(testing_support::status_marked(status_item::level));
    EXPECT_EQ(redraws, 1);
    redraws = 0;
    EXPECT_TRUE(change_view_state(view_target_level, view_code::set, 251));
    EXPECT_EQ(get_view_state().level, -250);
    EXPECT_EQ(redraws, 0);
    EXPECT_FALSE(set_view_field(10, -251));
    EXPECT_FALSE(set_view_field(2, 0));
    EXPECT_FALSE(get_view_field(2));
}

TEST_F(ViewState, WheelMovesTheBarUsedLastByOneLine) {
    EXPECT_TRUE(change_view_state(view_target_wheel, 1, 0));  // at start: the vertical bar
    EXPECT_EQ(get_view_state().scroll_y, -40);
    EXPECT_TRUE(change_view_state(view_target_scroll_x, view_code::line_down, 0));
    EXPECT_TRUE(change_view_state(view_target_wheel, 0, 0));  // backward: line right
    EXPECT_EQ(get_view_state().scroll_x, 80);
    EXPECT_EQ(sbar_latest_[sbar_latest_.first()], (scroll_latest_row{0, 0, 0}));
}

TEST_F(ViewState, WheelAfterARecordedDisplacementMovesByIt) {
    at(100, 100);
    redraws = 0;
    EXPECT_TRUE(change_view_state(view_target_displacement, 30, -10));
    EXPECT_EQ(redraws, 0);  // recording moves nothing
    EXPECT_EQ(get_view_state().scroll_x, 100);

    EXPECT_TRUE(change_view_state(view_target_wheel, 1, 0));
    EXPECT_EQ(get_view_state().scroll_x, 70);
    EXPECT_EQ(get_view_state().scroll_y, 110);
    EXPECT_EQ(sbar_latest_[sbar_latest_.first()], (scroll_latest_row{13, 30, -10}));
    EXPECT_TRUE(change_view_state(view_target_wheel, 0, 0));
    EXPECT_EQ(get_view_state().scroll_x, 100);
    EXPECT_EQ(get_view_state().scroll_y, 100);

    // A displacement that would leave the range moves only the axis that stays in it.
    EXPECT_TRUE(change_view_state(view_target_displacement, INT_MAX, 5));
    EXPECT_FALSE(change_view_state(view_target_wheel, 1, 0));
    EXPECT_EQ(get_view_state().scroll_x, 100);
    EXPECT_EQ(get_view_state().scroll_y, 95);
}

TEST_F(ViewState, SetViewPositionClampsAndSetsTheLevel) {
    set_view_position(3, 5000, -5000);
    EXPECT_EQ(get_view_state().scroll_x, 2000);
    EXPECT_EQ(get_view_state().scroll_y, -2000);
    EXPECT_EQ(get_view_state().level, 3);
    EXPECT_EQ(redraws, 1);
    // A level out of range keeps the old one, but the view still shows the new position.
    redraws = 0;
    set_view_position(400, 10, 20);
    EXPECT_EQ(get_view_state(), (view_pos_row{10, 20, 3, 10000, 100, 13}));
    EXPECT_EQ(redraws, 1);
}

TEST_F(ViewState, CountLowerLevelsShown) {
    struct row {
        std::int32_t p366, p51, level;
        int n;
    };
    const row rows[] = {
        {0, 5, 7, 0},   {3, 5, 7, 2},         {0, 9, 7, 2},         {1, 9, 7, 0},
        {-4, 9, 1, 0},  {INT_MIN, 9, 1, 0},   {INT_MAX, 9, 1, 500}, {0, INT_MAX, -250, 500},
        {0, INT_MIN, 250, 0},
    };
    for (const row& r : rows) {
        set_para(para::lower_levels_shown, r.p366);
        set_para(para::highest_level, r.p51);
        ASSERT_TRUE(set_view_field(10, r.level));
        EXPECT_EQ(count_lower_levels_shown(), r.n) << r.p366 << " " << r.p51 << " " << r.level;
    }
}

TEST_F(ViewState, RegisteredHooksAnswerFromTheState) {
    register_view_state();
    change_view_state(view_target_zoom, view_code::set, 200);
    EXPECT_EQ(hooks::shell.units_per_pixel(), 6);
    set_view_position(4, -30, 40);
    EXPECT_EQ(hooks::shell.current_view_level(), 4);
    hooks::view_state v = hooks::document.get_view_state();
    EXPECT_EQ((std::vector<std::int32_t>{v.level, v.zoom, v.scroll_x, v.scroll_y}),
              (std::vector<std::int32_t>{4, 200, -30, 40}));

    set_para(para::current_level, 6);
    set_para(para::scroll_x, -9999);
    set_para(para::scroll_y, 12);
    restore_view_position();
    EXPECT_EQ(get_view_state(), (view_pos_row{-2000, 12, 7, 20000, 200, 6}));
    set_para(para::current_level, INT_MAX);  // no wrap-around into a valid level
    restore_view_position();
    EXPECT_EQ(get_view_state().level, 7);
}

}  // namespace
}  // namespace mdr
