// Playing a sound that a document or a setting names: a system sound by its name, or an
// audio file. The name is only ever handed on as a file name, never as part of a command.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace mdr {

// Plays name and returns at once while it plays. An empty name shows "No file/parameter
// specified"; a file that cannot be played is reported as "MCI error: %s". A file name is
// read against the document's folder. Never fails.
void play_sound_file(const std::string& name);

// Has an error the media player meets while it plays reported as play_sound_file reports
// one. Without an audio device nothing plays, so nothing is reported.
void register_media_error_handler();

// The system sounds by name, in the numbering of seams::user_output.play_system_sound.
enum system_sound : int {
    sound_asterisk = 1,
    sound_question = 2,
    sound_critical_stop = 3,
    sound_exclamation = 4,
};

}  // namespace mdr

