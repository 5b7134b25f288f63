// What the program shows, plays and hands to the user from the base: the error and
// information boxes, the sounds and the clipboard's text. Each member answers with the real box or sound; a test may replace
// it to read what would be shown, and `seams::user_output = {}` puts the real ones back.
// Nothing in the program assigns them: they are no hooks, for nothing above answers them.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/gui/clipboard_text.h"
#include "platform/sound/sound_player.h"

namespace mdr::seams {

// The real boxes, on platform/gui's message boxes; the clipboard and the sounds are the
// platform's own.
void show_error_box(const std::string& text, const std::string& title);
void show_information_box(const std::string& text, const std::string& title);

struct user_output_seams {
    // An error box with a stop icon; one without a title is titled "Error".
    std::function<void(const std::string& text, const std::string& title)> error_box = show_error_box;
    // An information box.
    std::function<void(const std::string& text, const std::string& title)> information_box = show_information_box;
    // Puts a plain text on the clipboard.
    std::function<void(const std::string& text)> put_clipboard_text = gui::set_clipboard_text;
    // Plays a system sound (1..4, shell/sound's numbering).
    std::function<void(int kind)> play_system_sound = play_system_tone;
    // Plays a short wave file; false when it cannot.
    std::function<bool(const std::string& path)> play_wave_file = play_short_sound;
    // Plays an audio file (a local name, never a URL or a command); the error text when it cannot.
    std::function<std::optional<std::string>(const std::string& path)> play_media_file = play_media;
};

// The one instance, defined in shell/seams.cpp.
extern user_output_seams user_output;

}  // namespace mdr::seams
