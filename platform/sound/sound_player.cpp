// The sound player: it checks the files and keeps the requests for the tests, and plays
// through the sound module, which it loads on the first sound of the run.
#include "platform/sound/sound_player.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include "platform/files/program_modules.h"
#include "platform/sound/sound_output.h"

namespace mdr {

namespace {

sound_request_log requests;
std::function<void(const std::string&)> media_error_handler;

QString to_qstring(const std::string& s) { return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size())); }

void report_media_error(const std::string& text) {
    if (media_error_handler) media_error_handler(text);
}

// The module's calls, or nullptr when it cannot be loaded: then nothing plays, as on a
// machine without an audio output.
const sound_output_calls* output() {
    static const sound_output_calls* const calls = [] {
        auto entry = reinterpret_cast<decltype(&mdr_sound_output_calls)>(
            module_entry("mdr_sound_output.so", "mdr_sound_output_calls"));
        return entry ? entry() : nullptr;
    }();
    return calls;
}

}  // namespace

bool audio_output_available() {
    static const bool available = output() && output()->output_available();
    return available;
}

void play_system_tone(int kind) {
    ++requests.tones;
    if (!audio_output_available()) return;
    output()->play_tone(kind);
}

bool play_short_sound(const std::string& path) {
    requests.short_sound = path;
    const QFileInfo info(to_qstring(path));
    if (!info.isFile() || !info.isReadable()) return false;
    if (!audio_output_available()) return true;
    output()->play_short_sound(info.absoluteFilePath());
    return true;
}

std::optional<std::string> play_media(const std::string& path) {
    requests.media = path;
    const QFileInfo info(to_qstring(path));
    if (!info.exists()) return "Cannot find file " + path;
    if (!info.isFile() || !info.isReadable()) return "Cannot read file " + path;
    if (!audio_output_available()) return std::nullopt;
    output()->play_media(info.absoluteFilePath(), report_media_error);
    return std::nullopt;
}

void set_media_error_handler(std::function<void(const std::string& text)> handler) {
    media_error_handler = std::move(handler);
}

const sound_request_log& sound_requests() { return requests; }

void clear_sound_requests() { requests = {}; }

}  // namespace mdr
