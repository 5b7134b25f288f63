// Closing transitions on a clock the tests drive: where each effect's bars and cells fall
// and in what order, nothing drawn when the view is smaller than one step, the pacing of a
// step against the start, the zoom values the zoom effects run through, the scrolled view,
// and the effects switch with the view's mapping around a played effect.
#include "frame/after_event.h"
#include "render/transitions.h"
#include "shell/state/change_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "document/hooks.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "shell/util/numeric.h"
#include "support/reset_hooks.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

// A clock that stands still until the code under test sleeps; each sleep is recorded and
// may look at the drawing first.
struct fake_clock {
    std::uint32_t now = 1000;
    std::vector<int> sleeps;
    std::function<void()> on_sleep = [] {};

    void install() {
        animation_clock.ticks = [this] { return now; };
        animation_clock.sleep = [this](int ms) {
            on_sleep();
            sleeps.push_back(ms);
            now += static_cast<std::uint32_t>(ms);
        };
    }
};

class Transitions : public ::testing::Test {
protected:
    fake_clock clock;
    void SetUp() override {
        testing_support::reset_all_hooks();
        clear_state_tables();
        reset_view_state();
        clock.install();
    }
    void TearDown() override {
        reset_pacing_clock();
        testing_support::reset_all_hooks();
        clear_state_tables();
        reset_view_state();
    }
};

bool black_at(const gui::draw_context& dc, int x, int y) { return dc.device_pixel(x, y) == gui::black; }

// The rows (or columns) whose first pixel is black.
std::vector<int> black_lines(const gui::draw_context& dc, bool rows) {
    std::vector<int> out;
    const int n = rows ? dc.height() : dc.width();
    for (int k = 0; k < n; ++k)
        if (rows ? black_at(dc, 0, k) : black_at(dc, k, 0)) out.push_back(k);
    return out;
}

std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int k = from; k < to; ++k) out.push_back(k);
    return out;
}

// ---------------------------------------------------------------- Bars

// The area is 61 × 41 pixels on a larger image, so where the bars stop shows.
constexpr int area_w = 61;
constexpr int area_h = 41;

struct bar_case {
    std::int32_t effect;
    bool rows;                    // bars across (rows) or down (columns)
    int steps;                    // N + 1
    std::vector<int> first_step;  // the pixel lines black after step 0
};

class BarEffects : public Transitions, public ::testing::WithParamInterface<bar_case> {};

TEST_P(BarEffects, SweepTheWholeAreaInTwoPixelBarsInTheirOrder) {
    const bar_case& c = GetParam();
    gui::draw_context dc = gui::draw_context::for_image(80, 60);
    std::vector<std::vector<int>> seen;
    clock.on_sleep = [&] { seen.push_back(black_lines(dc, c.rows)); };
    run_transition(dc, c.effect, clock.now, area_w, area_h);

    // Each step after the first waits for its moment, and the steps share one second.
    ASSERT_EQ(clock.sleeps.size(), static_cast<std::size_t>(c.steps - 1));
    EXPECT_EQ(clock.now - 1000, 1000u);
    EXPECT_EQ(seen.front(), c.first_step);
    // Bars cover the area up to the next even line and nothing beyond it.
    EXPECT_EQ(black_lines(dc, c.rows), range(0, c.rows ? area_h + 1 : area_w + 1));
    const int across = c.rows ? area_w : area_h;
    EXPECT_TRUE(c.rows ? black_at(dc, across - 1, 10) : black_at(dc, 10, across - 1));
    EXPECT_FALSE(c.rows ? black_at(dc, across, 10) : black_at(dc, 10, across));
}

INSTANTIATE_TEST_SUITE_P(AllBars, BarEffects,
                         ::testing::Values(bar_case{effect::downwards, true, 21, {0, 1}},
                                           bar_case{effect::upwards, true, 21, {40, 41}},
                                           bar_case{effect::towards_left, false, 31, {60, 61}},
                                           bar_case{effect::towards_right, false, 31, {0, 1}},
                                           bar_case{effect::contract_vert, true, 11, {0, 1, 40, 41}},
                                           bar_case{effect::contract_horz, false, 16, {0, 1, 60, 61}},
                                           bar_case{effect::expand_vert, true, 11, {20, 21}},
                                           bar_case{effect::expand_horz, false, 16, {30, 31}}));

TEST_F(Transitions, DownwardsOnAView101PixelsHighDraws51BarsTwoPixelsApart) {
    gui::draw_context dc = gui::draw_context::for_image(10, 120);
    std::vector<int> black_rows_before_step;
    clock.on_sleep = [&] { black_rows_before_step.push_back(static_cast<int>(black_lines(dc, true).size())); };
    run_transition(dc, effect::downwards, clock.now, 10, 101);
    std::vector<int> expected;
    for (int i = 1; i <= 50; ++i) expected.push_back(2 * i);
    EXPECT_EQ(black_rows_before_step, expected);
    EXPECT_EQ(black_lines(dc, true), range(0, 102));  // the 51st bar at y = 100
}

// ---------------------------------------------------------------- Smaller than one step

struct tiny_case {
    std::int32_t effect;
    int w;
    int h;
};

class TinyView : public Transitions, public ::testing::WithParamInterface<tiny_case> {};

TEST_P(TinyView, DrawsNothingAndNeverWaits) {
    const tiny_case& c = GetParam();
    gui::draw_context dc = gui::draw_context::for_image(60, 60);
    run_transition(dc, c.effect, clock.now, c.w, c.h);
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_TRUE(black_lines(dc, true).empty());
    EXPECT_TRUE(black_lines(dc, false).empty());
}

INSTANTIATE_TEST_SUITE_P(StepCountZero, TinyView,
                         ::testing::Values(tiny_case{effect::downwards, 50, 1}, tiny_case{effect::upwards, 50, 0},
                                           tiny_case{effect::towards_left, 1, 50},
                                           tiny_case{effect::contract_vert, 50, 3},
                                           tiny_case{effect::expand_horz, 3, 50},
                                           tiny_case{effect::random_dots, 19, 50},
                                           tiny_case{effect::random_dots, 50, 19},
                                           tiny_case{effect::scroll_down, 1, 50}, tiny_case{effect::none, 50, 50},
                                           tiny_case{99, 50, 50}));

// ---------------------------------------------------------------- Random Dots

TEST_F(Transitions, RandomDotsFillsEveryCellInTextOrderOfTheKeys) {
    seed_random(7);
    gui::draw_context dc = gui::draw_context::for_image(440, 340);
    std::vector<std::size_t> cells_left;
    std::vector<std::string> before;
    int out_of_order = 0;
    clock.on_sleep = [&] {
        cells_left.push_back(random_dot_.size());
        std::vector<std::string> keys;
        for (const random_dot_row& r : random_dot_) keys.push_back(r.key);
        std::sort(keys.begin(), keys.end());
        // The cell taken since the last look had the least key left, compared as text.
        std::vector<std::string> taken;
        std::set_difference(before.begin(), before.end(), keys.begin(), keys.end(), std::back_inserter(taken));
        if (!taken.empty() && !keys.empty() && keys.front() < taken.front()) ++out_of_order;
        before = std::move(keys);
    };
    run_transition(dc, effect::random_dots, clock.now, 400, 300);

    ASSERT_FALSE(cells_left.empty());
    EXPECT_EQ(cells_left.front(), 21u * 16u);  // one row a cell, 0..20 by 0..15
    EXPECT_EQ(cells_left.back(), 1u);
    EXPECT_TRUE(random_dot_.empty());
    EXPECT_EQ(out_of_order, 0);
    // Paced against N = 20 × 15 = 300: the last of 336 steps falls 2 × 336 / 300 s after the start.
    EXPECT_EQ(clock.now - 1000, 2240u);
    EXPECT_TRUE(black_at(dc, 419, 319));
    EXPECT_FALSE(black_at(dc, 420, 100));
    EXPECT_FALSE(black_at(dc, 100, 320));
}

// ---------------------------------------------------------------- Pacing

struct pace_case {
    int step;
    int steps;
    std::uint32_t start;
    std::uint32_t now;
    std::vector<int> sleeps;
};

class Pacing : public Transitions, public ::testing::WithParamInterface<pace_case> {};

TEST_P(Pacing, WaitsUntilTheStepIsDueAndNeverWhenLate) {
    const pace_case& c = GetParam();
    clock.now = c.now;
    pace_transition_step(c.step, c.steps, c.start);
    EXPECT_EQ(clock.sleeps, c.sleeps);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, Pacing,
    ::testing::Values(pace_case{0, 10, 500, 500, {}}, pace_case{5, 10, 500, 500, {500}},
                      pace_case{1, 3, 0, 0, {330}},           // a third of a second, in hundredths
                      pace_case{5, 10, 0, 494, {10}},         // 0.6 hundredths still to go
                      pace_case{5, 10, 0, 600, {}},           // late: at once
                      pace_case{3, 0, 0, 0, {}},              // no steps: never waits
                      pace_case{5, 10, 0xFFFFFF00u, 0x10u, {230}}));  // the tick count wrapped

// ---------------------------------------------------------------- Zoom effects

struct zoom_case {
    std::int32_t effect;
    int zoom;
    std::vector<int> shown;
};

class ZoomEffects : public Transitions, public ::testing::WithParamInterface<zoom_case> {};

TEST_P(ZoomEffects, RunThroughTheirZoomsAndBack) {
    const zoom_case& c = GetParam();
    change_view_state(view_target_zoom, view_code::set, c.zoom);
    std::vector<int> shown;
    // Each step's paint finds the whole view marked, at the step's zoom.
    gui::set_before_paint([&] {
        if (take_view_marks().whole_view) shown.push_back(get_view_state().zoom);
    });
    gui::draw_context dc = gui::draw_context::for_image(10, 10);
    run_transition(dc, c.effect, clock.now, 10, 10);
    register_after_event();
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(get_view_state().zoom, c.zoom);
}

std::vector<int> zooms(int from, int to, int step, int back) {
    std::vector<int> out;
    for (int z = from; step > 0 ? z <= to : z >= to; z += step) out.push_back(z);
    out.push_back(back);
    return out;
}

INSTANTIATE_TEST_SUITE_P(ExpandAndContract, ZoomEffects,
                         ::testing::Values(zoom_case{effect::expand, 100, zooms(113, 273, 16, 100)},
                                           zoom_case{effect::expand, 273, {273, 273}},
                                           zoom_case{effect::expand, 274, {}}, zoom_case{effect::expand, 275, {}},
                                           zoom_case{effect::contract, 100, zooms(97, 1, -8, 100)},
                                           zoom_case{effect::contract, 1, {1, 1}}));

TEST_F(Transitions, RandomSelectNeverPicksNoneAndReachesEveryOtherEffect) {
    seed_random(3);
    std::vector<int> count(17, 0);
    for (int k = 0; k < 3000; ++k) {
        const std::int32_t e = pick_random_effect();
        ASSERT_GE(e, 1);
        ASSERT_LE(e, 16);
        ++count[static_cast<std::size_t>(e)];
    }
    for (int e = 1; e <= 16; ++e) EXPECT_GT(count[static_cast<std::size_t>(e)], 0) << e;
}

// ---------------------------------------------------------------- On the view window

class OnTheView : public Transitions {
protected:
    window_id frame = no_window;
    window_id view = no_window;

    void SetUp() override {
        Transitions::SetUp();
        frame = gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, 300, 200}, false, true, {}});
        view = gui::create_window({gui::window_kind::child, frame, "v", {0, 0, 100, 60}, false, true, {}});
        view_inst_.push_back({view});
        gui::process_pending_events();
        register_transitions();
        clock.install();
    }
    void TearDown() override {
        gui::destroy_window(frame);
        gui::process_pending_events();
        Transitions::TearDown();
    }
    gui::draw_context view_dc() const { return gui::draw_context::for_window(view); }
    // A black 10 × 10 square at (30, 20) on white, and the view mapped like a diagram.
    void draw_square() {
        gui::draw_context dc = view_dc();
        dc.fill_rect(0, 0, 100, 60, gui::white);
        dc.fill_rect(30, 20, 40, 30, gui::black);
        dc.set_map_mode(gui::map_mode::anisotropic);
        dc.set_mapping(diagram_mapping);
        dc.flush();
    }
    static constexpr gui::mapping diagram_mapping{{0, 0}, {400, 400}, {50, 30}, {60, -60}};
};

TEST_F(OnTheView, ScrollDownMovesThePictureTwoPixelsAStepAndErasesWhatItUncovers) {
    ASSERT_EQ(gui::client_rect(view).right, 100);
    draw_square();
    std::vector<int> square_top;
    clock.on_sleep = [&] {
        const gui::draw_context dc = view_dc();
        // The square is the only run of ten black pixels in its column; the frame's edges are thinner.
        int top = -1;
        for (int y = 0; y + 10 <= 60 && top < 0; ++y) {
            bool run = true;
            for (int k = 0; k < 10 && run; ++k) run = black_at(dc, 35, y + k);
            if (run) top = y;
        }
        square_top.push_back(top);
    };
    gui::draw_context dc = view_dc();
    dc.set_map_mode(gui::map_mode::text);
    dc.set_mapping({});
    run_transition(dc, effect::scroll_down, clock.now, 100, 60);
    ASSERT_GE(square_top.size(), 10u);
    // After step 0 (its first scroll) the square stands 2 pixels lower, then 2 more a step;
    // the frame's top edge scrolled away and its strip was erased.
    for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(square_top[k], 22 + 2 * static_cast<int>(k)) << k;
    EXPECT_FALSE(black_at(view_dc(), 35, 0));
    EXPECT_EQ(clock.sleeps.size(), 50u);
}

TEST_F(OnTheView, PlaysOnlyWhileTheEffectsSwitchIsOnAndKeepsTheMapping) {
    draw_square();
    play_transition_effect(effect::downwards);  // switch off
    slideshow_effects_.push_back({});
    play_transition_effect(effect::none);
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_FALSE(black_at(view_dc(), 5, 5));
    EXPECT_EQ(view_dc().state().maps, diagram_mapping);

    // The document's own effect, played through the opening's hook: drawn in pixels over
    // the whole client area, the mapping put back afterwards.
    hooks::document.play_transition_effect(effect::downwards);
    EXPECT_EQ(clock.sleeps.size(), 30u);
    EXPECT_TRUE(black_at(view_dc(), 99, 59));
    EXPECT_TRUE(black_at(view_dc(), 0, 0));
    EXPECT_EQ(view_dc().state().map, gui::map_mode::anisotropic);
    EXPECT_EQ(view_dc().state().maps, diagram_mapping);
}

}  // namespace
}  // namespace mdr
