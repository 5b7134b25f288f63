// The sound player's calls into the multimedia library, built as a module of their own and
// loaded by the sound player on first use (platform/files/program_modules.h).
#pragma once

#include <QString>

#include <string>

namespace mdr {

struct sound_output_calls {
    // True when the system has an audio output to play on.
    bool (*output_available)();
    // Plays the tone of a system sound kind (1..4) on the default output.
    void (*play_tone)(int kind);
    // Starts a readable audio file on the short-sound player, stopping the one before.
    void (*play_short_sound)(const QString& absolute_path);
    // Starts a readable file on the media player; an error found while it plays goes to
    // on_error after the event that started it.
    void (*play_media)(const QString& absolute_path, void (*on_error)(const std::string& text));
};

}  // namespace mdr

// The module's one entry point, looked up by this name.
extern "C" const mdr::sound_output_calls* mdr_sound_output_calls();
