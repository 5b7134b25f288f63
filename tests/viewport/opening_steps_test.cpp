// The steps a document open takes for the view: the opening sound only while the
// slideshow's effects are on, and a fresh sequence only while the Sequencer panel is open.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "document/hooks.h"
#include "document/view_commands.h"
#include "shell/seams.h"
#include "shell/state_tables.h"
#include "support/reset_hooks.h"
#include "viewport/level_navigation.h"

namespace mdr {
namespace {

class OpeningSteps : public testing::Test {
protected:
    std::vector<int> sounds;
    std::vector<std::pair<std::int32_t, std::int32_t>> commands;

    void SetUp() override {
        testing_support::reset_all_hooks();
        clear_state_tables();
        seams::user_output.play_system_sound = [this](int s) { sounds.push_back(s); };
        view_inst_.push_back({1});
        hooks::document.view_command = [this](std::int32_t c, std::int32_t d) {
            commands.emplace_back(c, d);
            return std::optional<long>(0);
        };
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
    EXPECT_TRUE(commands.empty());
    modelessdlg_inst_.push_back({8, 10010});
    refresh_sequencer_on_load();
    EXPECT_EQ(commands, (std::vector<std::pair<std::int32_t, std::int32_t>>{{view_cmd::sequence, 1}}));
}

}  // namespace
}  // namespace mdr
