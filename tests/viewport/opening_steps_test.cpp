// The steps a document open takes for the view: the opening sound only while the
// slideshow's effects are on, and a fresh sequence only while the Sequencer panel is open.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "support/reset_hooks.h"
#include "viewport/hooks.h"
#include "viewport/level_navigation.h"

namespace mdr {
namespace {

class OpeningSteps : public testing::Test {
protected:
    std::vector<int> sounds;
    int recomputed = 0;

    void SetUp() override {
        testing_support::reset_all_hooks();
        clear_state_tables();
        seams::user_output.play_system_sound = [this](int s) { sounds.push_back(s); };
        view_inst_.push_back({1});
        hooks::view.recompute_sequence = [this] { ++recomputed; };
    }
    void TearDown() override {
        clear_state_tables();
        testing_support::reset_all_hooks();
    }
};

TEST_F(OpeningSteps, the_opening_sound_plays_only_when_named_and_while_effects_are_on) {
    play_open_sound("asterisk");
    EXPECT_TRUE(sounds.empty());
    slideshow_effects_.push_back({});
    play_open_sound("");
    EXPECT_TRUE(sounds.empty());
    play_open_sound("asterisk");
    EXPECT_EQ(sounds, std::vector<int>{1});
}

TEST_F(OpeningSteps, the_sequence_is_computed_again_only_while_the_sequencer_panel_is_open) {
    modelessdlg_inst_.push_back({7, 10001});
    refresh_sequencer_on_load();
    EXPECT_EQ(recomputed, 0);
    modelessdlg_inst_.push_back({8, 10010});
    refresh_sequencer_on_load();
    EXPECT_EQ(recomputed, 1);
    // Without a view window there is nothing to show the sequence in.
    view_inst_.clear();
    refresh_sequencer_on_load();
    EXPECT_EQ(recomputed, 1);
}

}  // namespace
}  // namespace mdr
