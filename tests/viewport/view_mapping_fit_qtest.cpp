// The fits zoom a rectangle into 97 % of the view (at most 275 %, a point-sized rectangle
// keeps the zoom) and centre it with an empty selection; To Previous walks the zoom history
// back; go_to_level puts the point at the centre of the view whatever the view's size, and
// only a level change remembers the level and applies the "orig" preferences.
#include "document/hooks.h"
#include "document/para_codes.h"
#include "shell/commands/menu_tags.h"
#include "support/reset_hooks.h"
#include "viewport/hooks.h"
#include "viewport/sequencer_flags.h"
#include "viewport/view_mapping.h"

#include <gtest/gtest.h>

#include "document/open_document.h"
#include "document/params.h"
#include "document/records.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "support/diagram_support.h"
#include "support/private_settings_folder.h"
#include "viewport/level_navigation.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

class ViewFit : public testing::Test {
protected:
    testing_support::private_settings_folder settings{"view-fit"};
    window_id frame = no_window;
    window_id view = no_window;
    int refreshed = 0;

    void SetUp() override {
        reset();
        hooks::view.recompute_sequence = [this] { ++refreshed; };
        frame = testing_support::frame_window(1200, 900);
        view = make_view(400, 300);
    }
    void TearDown() override {
        if (gui::is_window(frame)) gui::destroy_window(frame);
        gui::process_pending_events();
        reset();
    }
    static void reset() {
        clear_state_tables();
        clear_document_tables();
        testing_support::reset_all_hooks();
        reset_menu_state();
        reset_view_state();
        clear_zoom_history();
        clear_level_history();
    }
    // A view of w x h client pixels in view_inst_, replacing any earlier one.
    window_id make_view(int w, int h) {
        if (std::optional<window_id> old = only_window(view_inst_)) gui::destroy_window(*old);
        view_inst_.clear();
        const window_id v = testing_support::child_window(frame, w, h);
        view_inst_.push_back({v});
        return v;
    }
    // Where the document point lands on the view under its current level's mapping, before
    // the last rounding to a pixel.
    static std::pair<double, double> device_of(window_id v, gui::point p) {
        gui::draw_context dc = gui::draw_context::for_window(v);
        EXPECT_TRUE(set_level_mapping(0, 1, dc, 0, 0, 0, 0, 0.0, 0.0));
        const gui::mapping m = dc.state().maps;
        return {m.viewport_origin.x + double(p.x - m.window_origin.x) * m.viewport_extent.x / m.window_extent.x,
                m.viewport_origin.y + double(p.y - m.window_origin.y) * m.viewport_extent.y / m.window_extent.y};
    }
    static zoom_history_row now() {
        const view_pos_row v = get_view_state();
        return {v.scroll_x, v.scroll_y, v.zoom};
    }
};

// ---------------------------------------------------------------- fits

TEST_F(ViewFit, ZoomFitsNinetySevenPercentOfTheViewUpTo275) {
    // At 100 % the 300-pixel view shows 1600 units: 0.1875 pixels a unit, 2133 units across.
    struct fit_case {
        const char* what;
        rect r;
        int zoom;
    };
    const fit_case cases[] = {
        {"ten views wide, one tall", {-10667, 100, 10667, -100}, 9},  // MulDiv(10, 97, 100) - 1
        {"ten views tall", {-100, 8000, 100, -8000}, 9},
        {"tiny", {-10, 10, 10, -10}, 275},
        {"as large as the view", {-1067, 800, 1067, -800}, 96},
    };
    for (const fit_case& c : cases) {
        reset_view_state();
        ASSERT_TRUE(fit_to_rect(view, c.r)) << c.what;
        EXPECT_EQ(get_view_state().zoom, c.zoom) << c.what;
    }
}

TEST_F(ViewFit, PointSizedRectangleKeepsTheZoomAndIsCentred) {
    ASSERT_TRUE(change_view_state(view_target_zoom, view_code::set, 150));
    for (rect r : {rect{500, 300, 500, -100}, rect{-200, 40, 600, 40}, rect{500, 300, 500, 300}}) {
        ASSERT_TRUE(fit_to_rect(view, r));
        EXPECT_EQ(get_view_state().zoom, 150);
        const auto [x, y] = device_of(view, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        EXPECT_NEAR(x, 200, 1) << r.left << "," << r.top;
        EXPECT_NEAR(y, 150, 1) << r.left << "," << r.top;
    }
}

TEST_F(ViewFit, SelectionIsEmptyAfterAFitEvenWithoutAView) {
    marked_obj_.push_back({3});
    marked_shape_.push_back({4});
    ASSERT_TRUE(fit_to_rect(view, {-100, 100, 100, -100}));
    EXPECT_TRUE(marked_obj_.empty());
    EXPECT_TRUE(marked_shape_.empty());

    // Without a view nothing can be measured: the marks go, the zoom and history stay.
    marked_obj_.push_back({3});
    const std::size_t history = zoomq_.size();
    const zoom_history_row before = now();
    gui::destroy_window(view);
    EXPECT_FALSE(fit_to_rect(view, {-100, 100, 100, -100}));
    EXPECT_TRUE(marked_obj_.empty());
    EXPECT_EQ(zoomq_.size(), history);
    EXPECT_EQ(now(), before);
}

TEST_F(ViewFit, ToPreviousUndoesTheFitsOneByOne) {
    const zoom_history_row start = now();
    ASSERT_TRUE(fit_to_rect(view, {-10667, 100, 10667, -100}));
    const zoom_history_row after_first = now();
    ASSERT_TRUE(fit_to_rect(view, {990, 510, 1010, 490}));
    ASSERT_NE(now(), after_first);
    ASSERT_EQ(zoomq_.size(), 2u);

    EXPECT_TRUE(zoom_to_previous());
    EXPECT_EQ(now(), after_first);
    EXPECT_TRUE(zoom_to_previous());
    EXPECT_EQ(now(), start);
    EXPECT_FALSE(zoom_to_previous()) << "the history is empty";
    EXPECT_EQ(now(), start);
}

TEST_F(ViewFit, HistoryKeepsTheNewestThousandRows) {
    for (int i = 0; i < 1005; ++i) {
        set_view_position(1, i % 2000, 0);
        push_zoom();
    }
    ASSERT_EQ(zoomq_.size(), zoom_history_cap);
    EXPECT_EQ(zoomq_[zoomq_.first()].scroll_x, 1004);
    EXPECT_EQ(zoomq_[zoomq_.last()].scroll_x, 5);
}

TEST_F(ViewFit, OpeningADocumentForgetsTheZoomAndLevelHistories) {
    register_view_mapping();
    push_zoom();
    prev_lev_.push_back({2, 10, 10});
    hooks::document.clear_view_history();
    EXPECT_TRUE(zoomq_.empty());
    EXPECT_TRUE(prev_lev_.empty());
}

// ---------------------------------------------------------------- go_to_level

TEST_F(ViewFit, GoToLevelCentresThePointWhateverTheViewsSize) {
    // Heights where a scroll unit is under a pixel, so the centre is exact to a pixel.
    struct size_case {
        int w, h, zoom;
        gui::point p;
    };
    const size_case cases[] = {
        {800, 300, 100, {1234, -567}},
        {300, 380, 100, {1234, -567}},
        {1000, 200, 150, {-300, 900}},
        {200, 380, 40, {-5000, -2000}},
    };
    for (const size_case& c : cases) {
        const window_id v = make_view(c.w, c.h);
        ASSERT_TRUE(change_view_state(view_target_zoom, view_code::set, c.zoom));
        go_to_level(c.p.x, c.p.y, 1);
        const auto [x, y] = device_of(v, c.p);
        EXPECT_NEAR(x, c.w / 2, 1) << c.w << "x" << c.h;
        EXPECT_NEAR(y, c.h / 2, 1) << c.w << "x" << c.h;
    }
    // During a slideshow the mapping is smaller, and the centring follows it.
    set_menu_check(menu_tag::start_slideshow, 1);
    const window_id v = make_view(600, 300);
    go_to_level(700, 400, 1);
    const auto [x, y] = device_of(v, {700, 400});
    EXPECT_NEAR(x, 300, 1);
    EXPECT_NEAR(y, 150, 1);
}

TEST_F(ViewFit, GoToLevelClampsFarPoints) {
    go_to_level(10'000'000, -10'000'000, 1);
    EXPECT_EQ(get_view_state().scroll_x, 2000);
    EXPECT_EQ(get_view_state().scroll_y, 2000) << "a point below the origin scrolls down";
    go_to_level(-10'000'000, 10'000'000, 1);
    EXPECT_EQ(get_view_state().scroll_x, -2000);
    EXPECT_EQ(get_view_state().scroll_y, -2000);
}

TEST_F(ViewFit, SameLevelOnlyScrolls) {
    regi_set_int("File", 4, 1);
    regi_set_int("File", 5, 1);
    set_para(para::zoom, 50);
    set_curr_lev_only(1);
    set_show_seqno(1);
    ASSERT_TRUE(change_view_state(view_target_zoom, view_code::set, 120));
    go_to_level(100, 100, 1);
    EXPECT_EQ(get_view_state().zoom, 120);
    EXPECT_NE(get_view_state().scroll_x, 0);
    EXPECT_TRUE(prev_lev_.empty());
    EXPECT_EQ(refreshed, 0);
}

TEST_F(ViewFit, LevelChangeRemembersTheLevelAndAppliesThePreferences) {
    set_curr_lev_only(1);
    set_show_seqno(1);
    regi_set_int("File", 4, 1);  // orig scale: parameter 21 absent gives 100 %
    regi_set_int("File", 5, 1);  // orig pos wins over the requested point
    set_para(para::scroll_x, 30);
    set_para(para::scroll_y, -40);
    ASSERT_TRUE(change_view_state(view_target_zoom, view_code::set, 150));
    set_view_position(1, 200, 0);

    go_to_level(5000, 5000, 3);
    EXPECT_EQ(get_view_state().level, 3);
    EXPECT_EQ(get_view_state().zoom, 100);
    EXPECT_EQ(get_view_state().scroll_x, 30);
    EXPECT_EQ(get_view_state().scroll_y, -40);
    EXPECT_EQ(refreshed, 1);
    ASSERT_EQ(prev_lev_.size(), 1u);
    EXPECT_EQ(prev_lev_[prev_lev_.first()].level, 1);
    EXPECT_GT(prev_lev_[prev_lev_.first()].dx, 0) << "scrolled right of the origin";

    // Leaving level 1 again keeps its last position only, newest first.
    go_to_level(0, 0, 1);
    go_to_level(0, 0, 2);
    ASSERT_EQ(prev_lev_.size(), 2u);
    EXPECT_EQ(prev_lev_[prev_lev_.first()].level, 1);
    EXPECT_EQ(prev_lev_[prev_lev_.last()].level, 3);

    // With the preferences off the requested point stands.
    regi_set_int("File", 4, 0);
    regi_set_int("File", 5, 0);
    go_to_level(0, 0, 4);
    EXPECT_EQ(get_view_state().scroll_x, 0);
    EXPECT_EQ(get_view_state().scroll_y, 0);
}

// Regression: the level history took the wrong vertical displacement. Each row holds the
// scroll position at leaving, read as a device offset and turned into document units
// (document Y grows upward, device Y downward).
TEST_F(ViewFit, TheLevelHistoryHoldsTheScrollOffsetInDocumentUnits) {
    ASSERT_TRUE(change_view_state(view_target_zoom, view_code::set, 150));
    const auto [x0, y0] = device_of(view, {0, 0});
    const auto [x1, y1] = device_of(view, {1000, 1000});
    const double pixels_per_unit_x = (x1 - x0) / 1000;
    const double pixels_per_unit_y = (y1 - y0) / 1000;
    ASSERT_GT(pixels_per_unit_x, 0);
    ASSERT_LT(pixels_per_unit_y, 0);
    struct scroll_case {
        int x, y;
    };
    const scroll_case cases[] = {{200, 0}, {0, 120}, {-90, 60}, {150, -150}, {-300, -45}};
    for (const scroll_case& c : cases) {
        clear_level_history();
        set_view_position(1, c.x, c.y);
        go_to_level(0, 0, 2);
        ASSERT_EQ(prev_lev_.size(), 1u);
        const level_history_row& row = prev_lev_[prev_lev_.first()];
        EXPECT_EQ(row.level, 1);
        EXPECT_NEAR(row.dx, c.x / pixels_per_unit_x, 1) << c.x << "," << c.y;
        EXPECT_NEAR(row.dy, c.y / pixels_per_unit_y, 1) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace mdr
