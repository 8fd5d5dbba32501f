#pragma once

#include <QString>

#include "ui/clock/sound/ParamAutomation.h"
#include "ui/clock/sound/SoundSource.h"

enum class Waveform { Sine, Triangle, Sawtooth };

// "sine", "triangle", "sawtooth"; anything else is a sine.
Waveform waveformFromName(const QString& name);

// One oscillator through one gain: its frequency and gain follow their automations; it sounds from
// `startTime` until `stopTime` (seconds from the moment it is handed to the output).
struct ToneShape {
    Waveform waveform = Waveform::Sine;
    ParamAutomation frequency{440};
    ParamAutomation gain{1};
    double startTime = 0;
    double stopTime = 0;
};

// The envelope of a plain tone: from silence up to volume x 0.3 within 20 ms, then down exponentially to
// 0.001 at `duration`, where the oscillator stops. `startTime` delays it on the audio clock.
ToneShape makeTone(double frequency, double duration, double volume, Waveform waveform = Waveform::Sine,
                  double startTime = 0);

class ToneSource final : public SoundSource {
public:
    explicit ToneSource(ToneShape shape);
    bool mixInto(float* out, int frames, int sampleRate) override;
    double durationSeconds() const override { return m_shape.stopTime; }

private:
    ToneShape m_shape;
    qint64 m_frame = 0;  // frames rendered since the source was handed over
    double m_phase = 0;  // in cycles, 0..1
};
