/*
 * Builds tone descriptions and synthesizes them sample by sample. A ToneSource counts frames to
 * know the time, at which it reads frequency and gain, and separately accumulates the phase, so a
 * changing frequency alters the pitch without a jump in the wave.
 */
#include "ui/clock/sound/Tone.h"

#include <cmath>
#include <numbers>

Waveform waveformFromName(const QString& name) {
    if (name == QLatin1String("triangle")) {
        return Waveform::Triangle;
    }
    if (name == QLatin1String("sawtooth")) {
        return Waveform::Sawtooth;
    }
    return Waveform::Sine;
}

ToneShape makeTone(double frequency, double duration, double volume, Waveform waveform, double startTime) {
    ToneShape tone;
    tone.waveform = waveform;
    tone.frequency.setValueAtTime(frequency, startTime);
    // At volume 0.5 the gain peaks at 0.15. The duration must exceed 0.02 seconds for the fall to
    // come after the rise.
    tone.gain.setValueAtTime(0, startTime)
        .linearRampToValueAtTime(volume * 0.3, startTime + 0.02)
        .exponentialRampToValueAtTime(0.001, startTime + duration);
    tone.startTime = startTime;
    tone.stopTime = startTime + duration;
    return tone;
}

namespace {

// Softens the sawtooth's jump over one sample so the upper harmonics do not fold back as audible whistles.
double polyBlep(double phase, double step) {
    // The correction climbs from -1 to 0 in the step after the jump and from 0 to 1 in the step
    // before it, so subtracting it brings both sides to 0 at the jump. With a step of 0 neither
    // branch is taken, so nothing divides by zero.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

// Every wave form starts at 0 and rises, as the oscillators of web audio do.
double waveAt(Waveform waveform, double phase, double step) {
    switch (waveform) {
        case Waveform::Sine:
            return std::sin(2 * std::numbers::pi * phase);
        case Waveform::Triangle:
            if (phase < 0.25) {
                return 4 * phase;
            }
            if (phase < 0.75) {
                return 2 - 4 * phase;
            }
            return 4 * phase - 4;
        case Waveform::Sawtooth: {
            // Half a cycle of shift makes phase 0 give 0 and moves the jump to phase 0.5.
            double shifted = phase + 0.5;
            if (shifted >= 1) {
                shifted -= 1;
            }
            return 2 * shifted - 1 - polyBlep(shifted, step);
        }
    }
    return 0;
}

}  // namespace

ToneSource::ToneSource(ToneShape shape) : m_shape(std::move(shape)) {}

bool ToneSource::mixInto(float* out, int frames, int sampleRate) {
    if (sampleRate <= 0) {
        return false;
    }
    const auto stopFrame = qint64(std::ceil(m_shape.stopTime * sampleRate));
    if (m_frame >= stopFrame) {
        return false;
    }
    for (int i = 0; i < frames; ++i, ++m_frame) {
        const double time = double(m_frame) / sampleRate;
        // The phase stands still during the delay, so the wave begins at its zero point.
        if (time < m_shape.startTime) {
            continue;
        }
        if (time >= m_shape.stopTime) {
            // The rest of the block counts as rendered, which keeps m_frame in step with the
            // output.
            m_frame += frames - i;
            break;
        }
        // The step is in cycles per frame: 480 Hz at 48000 Hz gives 0.01. A negative frequency
        // counts as 0.
        const double step = std::max(0.0, m_shape.frequency.valueAt(time)) / sampleRate;
        out[i] += float(waveAt(m_shape.waveform, m_phase, step) * m_shape.gain.valueAt(time));
        m_phase += step;
        m_phase -= std::floor(m_phase);
    }
    return m_frame < stopFrame;
}
