// Sound output on Qt Multimedia: short tones for the system sounds, a short-sound player and
// a media player for audio files. Without an audio device every call returns at once and
// plays nothing, so a machine without sound never waits on it.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace mdr {

// True when the system has an audio output to play on. Asked once, then remembered.
bool audio_output_available();

// A short tone, a different one for each kind (1..4); another kind plays the first.
void play_system_tone(int kind);

// Starts a short audio file and returns while it plays; false when the file cannot be
// read. With no audio output: true, nothing played.
bool play_short_sound(const std::string& path);

// Stops what the media player plays, then starts path and returns while it plays. The
// error text when path names no readable file; an error found while it plays goes to the
// handler set by set_media_error_handler. With no audio output: none, nothing played.
std::optional<std::string> play_media(const std::string& path);

// Receives an error the media player meets after play_media returned.
void set_media_error_handler(std::function<void(const std::string& text)> handler);

// Tests: what the players were last asked to play, whether or not there was a device.
struct sound_request_log {
    int tones = 0;
    std::string short_sound;
    std::string media;
};
const sound_request_log& sound_requests();
void clear_sound_requests();

}  // namespace mdr
