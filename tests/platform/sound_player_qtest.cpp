// The sound player plays nothing and returns at once where the machine has no audio output
// (a server, the offscreen test platform), and still tells a missing or unreadable file.
#include "platform/sound/sound_player.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/program_modules.h"
#include "platform/sound/sound_output.h"
#include "support/temp_folder.h"

namespace mdr {
namespace {

TEST(SoundPlayer, MissingFilesAreToldAndNothingWaitsForADevice) {
    testing_support::temp_folder folder("sound");
    const std::string tune = folder.path() + "/tune.ogg";
    std::ofstream(tune) << "not really a sound";
    clear_sound_requests();

    EXPECT_EQ(play_media(tune + ".gone"), "Cannot find file " + tune + ".gone");
    EXPECT_EQ(play_media(folder.path()), "Cannot read file " + folder.path());
    EXPECT_FALSE(play_short_sound(tune + ".gone"));
    for (int kind = 0; kind <= 5; ++kind) play_system_tone(kind);
    EXPECT_TRUE(play_short_sound(tune));
    // Without a device nothing is decoded, so no error comes later either; with one the
    // player reports through the handler.
    EXPECT_EQ(play_media(tune), std::nullopt);
    EXPECT_EQ(sound_requests().tones, 6);
    EXPECT_EQ(sound_requests().media, tune);
    EXPECT_EQ(sound_requests().short_sound, tune);
}

// The player asks the sound module, loaded on the first sound, whether there is an output:
// the module's own answer is the player's.
TEST(SoundPlayer, PlaysThroughTheSoundModule) {
    auto entry = reinterpret_cast<decltype(&mdr_sound_output_calls)>(
        module_entry("mdr_sound_output.so", "mdr_sound_output_calls"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry()->output_available(), audio_output_available());
}

}  // namespace
}  // namespace mdr
