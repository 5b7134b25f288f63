// Sound output through Qt Multimedia. The players live as long as the program; each new
// sound of a kind stops the one before it, as the system's players did.
#include "platform/sound/sound_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

#include <cmath>
#include <cstdint>
#include <numbers>

namespace mdr {

namespace {

sound_request_log requests;
std::function<void(const std::string&)> media_error_handler;

QString to_qstring(const std::string& s) { return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size())); }

std::string to_local(const QString& s) {
    const QByteArray bytes = s.toLocal8Bit();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The tone of each system sound: pitch in Hz and length in ms. The critical stop is the
// lowest and longest, the question the softest rise.
struct tone_row {
    double hertz;
    int millis;
};
constexpr tone_row tones_[] = {
    {880.0, 180},  // 1 asterisk
    {660.0, 160},  // 2 question
    {330.0, 320},  // 3 critical stop
    {990.0, 220},  // 4 exclamation
};

constexpr int tone_rate = 22050;

// Mono 16-bit samples of a sine, faded in and out so it starts and ends without a click.
QByteArray tone_samples(const tone_row& t) {
    const int count = tone_rate * t.millis / 1000;
    const int fade = tone_rate / 100;
    QByteArray pcm(count * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<std::int16_t*>(pcm.data());
    for (int i = 0; i < count; ++i) {
        double gain = 0.3;
        if (i < fade) gain *= static_cast<double>(i) / fade;
        if (count - i < fade) gain *= static_cast<double>(count - i) / fade;
        out[i] = static_cast<std::int16_t>(gain * 32767.0 * std::sin(2.0 * std::numbers::pi * t.hertz * i / tone_rate));
    }
    return pcm;
}

struct tone_player {
    QAudioSink* sink = nullptr;
    QBuffer* buffer = nullptr;
};
tone_player tone;

QSoundEffect* short_player = nullptr;

struct media_player {
    QMediaPlayer* player = nullptr;
    QAudioOutput* output = nullptr;
};
media_player media;

QAudioDevice output_device() { return QMediaDevices::defaultAudioOutput(); }

void stop_tone() {
    if (tone.sink) {
        tone.sink->stop();
        delete tone.sink;
        tone.sink = nullptr;
    }
    delete tone.buffer;
    tone.buffer = nullptr;
}

}  // namespace

bool audio_output_available() {
    static const bool available = !output_device().isNull();
    return available;
}

void play_system_tone(int kind) {
    ++requests.tones;
    if (!audio_output_available()) return;
    const tone_row& t = tones_[kind >= 1 && kind <= 4 ? kind - 1 : 0];
    stop_tone();
    QAudioFormat format;
    format.setSampleRate(tone_rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    const QAudioDevice device = output_device();
    if (!device.isFormatSupported(format)) return;
    tone.buffer = new QBuffer;
    tone.buffer->setData(tone_samples(t));
    tone.buffer->open(QIODevice::ReadOnly);
    tone.sink = new QAudioSink(device, format);
    tone.sink->start(tone.buffer);
}

bool play_short_sound(const std::string& path) {
    requests.short_sound = path;
    const QFileInfo info(to_qstring(path));
    if (!info.isFile() || !info.isReadable()) return false;
    if (!audio_output_available()) return true;
    if (!short_player) short_player = new QSoundEffect(output_device());
    short_player->stop();
    short_player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    short_player->play();
    return true;
}

std::optional<std::string> play_media(const std::string& path) {
    requests.media = path;
    const QFileInfo info(to_qstring(path));
    if (!info.exists()) return "Cannot find file " + path;
    if (!info.isFile() || !info.isReadable()) return "Cannot read file " + path;
    if (!audio_output_available()) return std::nullopt;
    if (!media.player) {
        media.player = new QMediaPlayer;
        media.output = new QAudioOutput(output_device(), media.player);
        media.player->setAudioOutput(media.output);
        // Reported once the event that started the sound is over: never inside a paint.
        QObject::connect(media.player, &QMediaPlayer::errorOccurred, [](QMediaPlayer::Error, const QString& text) {
            if (media_error_handler) media_error_handler(to_local(text));
        });
    }
    media.player->stop();
    media.player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    media.player->play();
    return std::nullopt;
}

void set_media_error_handler(std::function<void(const std::string& text)> handler) {
    media_error_handler = std::move(handler);
}

const sound_request_log& sound_requests() { return requests; }

void clear_sound_requests() { requests = {}; }

}  // namespace mdr
