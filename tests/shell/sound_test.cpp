// A sound name picks a system sound, the short-wave player or the media player; a name is
// handed on only as a file name, and only audio files reach the media player.
#include "shell/ui/sound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "document/hooks.h"
#include "document/pictures.h"
#include "shell/seams.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

// The box, system sound, wave and media hooks are replaced by recorders that write to one log.
// Comparing the whole log therefore checks which of them was called, in which order, and that no
// other was.
class Sound : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the X's, so it needs a writable array and not
        // a string literal.
        char tmpl[] = "/tmp/mdr-sound-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            log.push_back("box " + title + ": " + text);
        };
        seams::user_output.play_system_sound = [this](int kind) { log.push_back("system " + std::to_string(kind)); };
        // wave_ok is read at the time of the call, so a test can make the wave player fail between
        // two plays.
        seams::user_output.play_wave_file = [this](const std::string& path) {
            log.push_back("wave " + path);
            return wave_ok;
        };
        // An empty result means the media player took the file; a text is its reason for failing.
        seams::user_output.play_media_file = [this](const std::string& path) -> std::optional<std::string> {
            log.push_back("media " + path);
            return media_error;
        };
        // Documents name their sounds relative to the document's folder.
        saved_resolve = hooks::document.resolve_linked_file;
        // Only a file that exists gets a full path. For any other name the result is empty, and
        // the sound code goes on with the bare name.
        hooks::document.resolve_linked_file = [this](const std::string& name) -> std::optional<std::string> {
            std::string path = dir + "/" + name;
            if (!fs::exists(path)) return std::nullopt;
            return path;
        };
    }
    void TearDown() override {
        // The recorders hold a pointer to this fixture, so they must be gone before it is
        // destroyed. The saved resolver is put back after the reset, so it stands whatever the
        // reset did to that hook.
        testing_support::reset_all_hooks();
        hooks::document.resolve_linked_file = saved_resolve;
        fs::remove_all(dir);
    }
    // The content is filler, since no real player opens it; only the name and the size matter.
    void make_file(const std::string& name, std::size_t size) {
        std::ofstream(dir + "/" + name, std::ios::binary) << std::string(size, 'w');
    }
    // The log is emptied first, so the returned list covers this one call.
    std::vector<std::string> play(const std::string& name) {
        log.clear();
        play_sound_file(name);
        return log;
    }

    std::string dir;
    decltype(hooks::document.resolve_linked_file) saved_resolve;
    std::vector<std::string> log;
    bool wave_ok = true;
    std::optional<std::string> media_error;
};

using calls = std::vector<std::string>;

// System sound names are matched in any letter case, and an empty name ends in a box without
// reaching a player.
TEST_F(Sound, EmptyNameAndSystemSounds) {
    EXPECT_EQ(play(""), calls{"box Play File: No file/parameter specified"});
    EXPECT_EQ(play("Asterisk"), calls{"system 1"});
    EXPECT_EQ(play("QUESTION"), calls{"system 2"});
    EXPECT_EQ(play("Critical Stop"), calls{"system 3"});
    EXPECT_EQ(play("exclamation"), calls{"system 4"});
}

TEST_F(Sound, WaveFilesBySize) {
    // These sizes lie on both sides of the limit: 999,999 bytes still goes to the wave player,
    // 1,000,000 goes to the media player.
    make_file("Blink.WAV", 999'999);
    make_file("Long.wav", 1'000'000);
    EXPECT_EQ(play("Blink.WAV"), calls{"wave " + dir + "/Blink.WAV"});  // resolved, case kept
    EXPECT_EQ(play("Long.wav"), calls{"media " + dir + "/Long.wav"});
    wave_ok = false;
    // When the wave player fails, the same resolved path is handed to the media player.
    EXPECT_EQ(play("Blink.WAV"), (calls{"wave " + dir + "/Blink.WAV", "media " + dir + "/Blink.WAV"}));
    EXPECT_EQ(play("Missing.wav"), calls{"media Missing.wav"});  // the player says it is missing
}

TEST_F(Sound, MediaPlayerGetsOnlyAudioFileNames) {
    // This file doesn't exist, yet its name reaches the player: the ending decides, in any letter
    // case.
    EXPECT_EQ(play("tune.MID"), calls{"media tune.MID"});
    // Quotes and shell characters are part of the file name, nothing more.
    EXPECT_EQ(play("it's $(echo) `x` & y.mp3"), calls{"media it's $(echo) `x` & y.mp3"});
    // The ending is taken from the whole name, so words added after ".mp3" make it no sound file.
    // The log holds only the box, which shows that the player was not called.
    EXPECT_EQ(play("song.mp3 wait notify"), calls{"box Error: MCI error: not a sound file: song.mp3 wait notify"});
    EXPECT_EQ(play("/usr/bin/xterm"), calls{"box Error: MCI error: not a sound file: /usr/bin/xterm"});
    EXPECT_EQ(play("movie.avi"), calls{"box Error: MCI error: not a sound file: movie.avi"});

    media_error = "The device is busy";
    // The player is tried first, and its own text then follows the "MCI error" prefix in the box.
    EXPECT_EQ(play("tune.ogg"), (calls{"media tune.ogg", "box Error: MCI error: The device is busy"}));
}

}  // namespace
}  // namespace mdr
