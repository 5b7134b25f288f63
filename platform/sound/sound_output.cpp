// The sound module: tones, short sounds and media through Qt Multimedia. The players live as
// long as the program; each new sound of a kind stops the one before it, as the system's
// players did.
#include "platform/sound/sound_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

#include <cmath>
#include <cstdint>
#include <numbers>

namespace mdr {

namespace {

void (*media_error)(const std::string& text) = nullptr;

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

bool output_available() { return !output_device().isNull(); }

void play_tone(int kind) {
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

void play_short_sound(const QString& absolute_path) {
    if (!short_player) short_player = new QSoundEffect(output_device());
    short_player->stop();
    short_player->setSource(QUrl::fromLocalFile(absolute_path));
    short_player->play();
}

void play_media(const QString& absolute_path, void (*on_error)(const std::string& text)) {
    media_error = on_error;
    if (!media.player) {
        media.player = new QMediaPlayer;
        media.output = new QAudioOutput(output_device(), media.player);
        media.player->setAudioOutput(media.output);
        // Reported once the event that started the sound is over: never inside a paint.
        QObject::connect(media.player, &QMediaPlayer::errorOccurred, [](QMediaPlayer::Error, const QString& text) {
            if (media_error) media_error(to_local(text));
        });
    }
    media.player->stop();
    media.player->setSource(QUrl::fromLocalFile(absolute_path));
    media.player->play();
}

constexpr sound_output_calls calls{output_available, play_tone, play_short_sound, play_media};

}  // namespace

}  // namespace mdr

const mdr::sound_output_calls* mdr_sound_output_calls() { return &mdr::calls; }
