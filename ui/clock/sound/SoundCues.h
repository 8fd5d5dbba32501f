#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "ui/clock/sound/AudioFileDecoding.h"
#include "ui/clock/sound/Cues.h"
#include "ui/clock/sound/SoundOutput.h"

// Decodes an uploaded sound, as decodeAudioFile() does.
using AudioFileDecoder = std::function<void(QByteArray bytes, int sampleRate, QObject* context,
                                            std::function<void(DecodedAudio)> done)>;

// Plays the cues on an output: tones, the level-change presets with the uploaded file, the warnings and the
// break melody. Later notes of a cue wait on ordinary timers; nothing waits for another cue to end.
// At volume 0 nothing is played at all: the envelopes' fixed 0.001 floor (the drum holds it after its
// ramp) would otherwise leave a faint tail.
class SoundCues final : public QObject {
    Q_OBJECT
public:
    // The decoder is a parameter so that the application can hand over the one it loads after its first
    // frame.
    explicit SoundCues(SoundOutput& output, AudioFileDecoder decode = &decodeAudioFile,
                       QObject* parent = nullptr);

    void playTone(double frequency, double duration, double volume, Waveform waveform = Waveform::Sine);
    // "custom" plays the uploaded file at gain `volume`; without a file, or when it cannot be decoded, the
    // chime. Decoding runs in the background; the decoded file is cached by its data URL.
    void playPreset(double volume, const QString& preset, const QString& customDataUrl);
    // What the settings screen plays when a preset is chosen.
    void previewSound(double volume, const QString& preset, const QString& customDataUrl);
    // Decodes an uploaded file before it is taken and hands the decoder's verdict to `done` (on this object's
    // thread). A file that decodes becomes the cached custom sound under `dataUrl`, so its first playback
    // needs no second decoding.
    void loadCustom(const QString& dataUrl, QByteArray bytes, std::function<void(const DecodedAudio&)> done);
    void playWarning60(double volume);
    void playWarning30(double volume);
    void breakMelody(double volume);

    void playCue(const Cue& cue);

private:
    void playCustom(double volume, const QString& dataUrl);
    void customDecoded(const QString& dataUrl, std::shared_ptr<const SampleBuffer> audio);

    struct Decoding {
        QString dataUrl;
        std::vector<double> volumes;  // one playback per request that arrived while decoding
    };

    SoundOutput& m_output;
    AudioFileDecoder m_decode;
    QString m_cachedUrl;
    std::shared_ptr<const SampleBuffer> m_cachedAudio;
    std::vector<Decoding> m_decoding;
};
