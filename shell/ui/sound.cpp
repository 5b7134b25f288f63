// System sounds, short wave files, and other audio files through the media player.
#include "shell/ui/sound.h"

#include <sys/stat.h>

#include <string_view>

#include "document/hooks.h"
#include "document/pictures.h"
#include "platform/sound/sound_player.h"
#include "shell/seams.h"
#include "shell/util/strings.h"

namespace mdr {

namespace {

// Wave files below this size go to the short-sound player; larger ones to the media player.
constexpr off_t short_wave_limit = 1'000'000;

struct named_sound {
    std::string_view name;  // lower case
    system_sound kind;
};

constexpr named_sound named_sounds_[] = {
    {"asterisk", sound_asterisk},
    {"question", sound_question},
    {"critical stop", sound_critical_stop},
    {"exclamation", sound_exclamation},
};

// Only audio files go to the media player: a document can name any file, and a player
// handed a video or a playlist would fetch or show more than a sound.
constexpr std::string_view audio_extensions_[] = {
    ".wav", ".wave", ".mid", ".midi", ".rmi", ".mp3", ".ogg", ".oga", ".opus",
    ".flac", ".aif", ".aiff", ".aifc", ".au", ".snd", ".m4a", ".wma",
};

bool is_audio_file_name(const std::string& lower_name) {
    for (std::string_view ext : audio_extensions_)
        if (lower_name.ends_with(ext)) return true;
    return false;
}

void report_media_error(const std::string& text) {
    seams::user_output.error_box(replace_all("MCI error: %s", "%s", 2, text, ""), "Error");
}

}  // namespace

void play_sound_file(const std::string& name) {
    if (name.empty()) {
        seams::user_output.error_box("No file/parameter specified", "Play File");
        return;
    }
    std::string lower = ascii_lower(name);
    for (const named_sound& s : named_sounds_) {
        if (lower == s.name) {
            seams::user_output.play_system_sound(s.kind);
            return;
        }
    }
    if (lower.ends_with(".wav")) {
        // The name keeps its case: Linux file names are case-sensitive.
        std::optional<std::string> full = hooks::document.resolve_linked_file(name);
        struct stat st;
        if (full && ::stat(full->c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size < short_wave_limit &&
            seams::user_output.play_wave_file(*full))
            return;
    }
    if (!is_audio_file_name(lower)) {
        report_media_error("not a sound file: " + name);
        return;
    }
    // The player needs the whole name; one that resolves nowhere is reported by the player.
    const std::string full = hooks::document.resolve_linked_file(name).value_or(name);
    if (std::optional<std::string> error = seams::user_output.play_media_file(full)) report_media_error(*error);
}

void register_media_error_handler() {
    set_media_error_handler(report_media_error);
}

}  // namespace mdr

