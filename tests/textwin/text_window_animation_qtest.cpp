// The text-window animation on a frame window with a clock the tests drive: the rectangle
// of every step, opening and closing, the offsets of the Sequencer panel and the toolbar,
// the screen left as it was, and when no animation runs.
#include "textwin/text_window_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "render/transitions.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "support/document_fixture.h"
#include "support/private_settings_folder.h"
#include "tests/render/drawn_box.h"
#include "textwin/window_manager.h"

namespace mdr {
namespace {

using testing_support::drawn_box;

class Animation : public testing_support::document_fixture {
protected:
    testing_support::private_settings_folder settings{"text_window_animation"};
    window_id frame = no_window;
    std::uint32_t now = 5000;
    int sleeps = 0;
    std::vector<std::optional<rect>> shown;  // what the frame showed during each pause
    int sequencer_width = 0;

    void SetUp() override {
        document_fixture::SetUp();
        reset_window_manager();
        reset_text_window_animation();
        hooks::shell.sequencer_panel_width = [this] { return sequencer_width; };
        animation_clock.ticks = [this] { return now; };
        animation_clock.sleep = [this](int ms) {
            ++sleeps;
            shown.push_back(drawn_box(gui::draw_context::for_window(frame)));
            now += static_cast<std::uint32_t>(ms);
        };
        frame = gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, 400, 300}, false, true, {}});
        main_inst_.push_back({frame});
        gui::process_pending_events();
        regi_set_int("Text", 7, 1);
        regi_set_int("Menu", 5, 0);
    }
    void TearDown() override {
        gui::destroy_window(frame);
        gui::process_pending_events();
        reset_pacing_clock();
        reset_window_manager();
        document_fixture::TearDown();
    }
    // From view point (50, 50) to the window (200, 100, 300, 200).
    void animate(bool opening) { animate_text_window({50, 50}, {200, 100, 300, 200}, opening); }
};

// The rectangle of step m from (px, py) towards the window centred at (250, 150), 100 × 100:
// inverted one pixel wide, so its last row and column are one short of the right and bottom.
rect step_box(int m, int px, int py) {
    const int cx = px + static_cast<int>(std::lround(m * 0.1 * (250 - px)));
    const int cy = py + static_cast<int>(std::lround(m * 0.1 * (150 - py)));
    return {cx - 5 * m, cy - 5 * m, cx + 5 * m - 1, cy + 5 * m - 1};
}

struct animation_case {
    bool opening;
    bool toolbar;
    int sequencer;
    int px, py;  // the point in the frame's pixels
};

class AnimationSteps : public Animation, public ::testing::WithParamInterface<animation_case> {};

TEST_P(AnimationSteps, DrawsEightRectanglesBetweenThePointAndTheWindowAndRestoresTheScreen) {
    const animation_case& c = GetParam();
    regi_set_int("Menu", 5, c.toolbar ? 1 : 0);
    sequencer_width = c.sequencer;
    animate(c.opening);
    std::vector<std::optional<rect>> expected;
    for (int k = 2; k <= 9; ++k) expected.push_back(step_box(c.opening ? k : 11 - k, c.px, c.py));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(drawn_box(gui::draw_context::for_window(frame)), std::nullopt);
    EXPECT_EQ(gui::draw_context::for_window(frame).state().mode, gui::draw_mode::copy);
}

INSTANTIATE_TEST_SUITE_P(OpeningAndClosing, AnimationSteps,
                         ::testing::Values(animation_case{true, false, 0, 50, 50},
                                           animation_case{false, false, 0, 50, 50},
                                           animation_case{true, true, 0, 50, 78},
                                           animation_case{true, true, 40, 90, 78}));

TEST_F(Animation, RunsAtMostOnceIn500MillisecondsAfterTheLastEnded) {
    animate(true);
    EXPECT_EQ(sleeps, 8);
    now += 499;
    animate(true);
    EXPECT_EQ(sleeps, 8);
    now += 1;
    animate(false);
    EXPECT_EQ(sleeps, 16);
}

TEST_F(Animation, TheGuardHoldsAcrossTheWrapOfTheTickCount) {
    now = 0xFFFFFF00u;
    animate(true);  // ends at 0xFFFFFFF0: the next may run from 484, after the wrap
    now += 100;
    animate(true);
    EXPECT_EQ(sleeps, 8);
    now += 400;
    animate(true);
    EXPECT_EQ(sleeps, 16);
}

TEST_F(Animation, PreferenceOffDrawsNothingAndKeepsTheLastTime) {
    regi_set_int("Text", 7, 0);
    animate(true);
    EXPECT_EQ(sleeps, 0);
    regi_set_int("Text", 7, 1);
    animate(true);  // nothing ran before, so nothing holds it back
    EXPECT_EQ(sleeps, 8);
}

TEST_F(Animation, ClosingWhileDockedWindowsStayDoesNothingButOpeningRuns) {
    set_dock_mode(1);
    wind_inst_.push_back({frame, 1, 0});
    animate(false);
    EXPECT_EQ(sleeps, 0);
    animate(true);
    EXPECT_EQ(sleeps, 8);
    // The last docked window closing: nothing is left docked, so it animates.
    wind_inst_.clear();
    now += 1000;
    animate(false);
    EXPECT_EQ(sleeps, 16);
}

}  // namespace
}  // namespace mdr
