/*
 * Plays a decoded buffer into a mix, and renders a source on its own into a vector. The position
 * in the buffer may be fractional and is kept between calls, so consecutive blocks join
 * seamlessly.
 */
#include "ui/clock/sound/SoundSource.h"

#include <algorithm>
#include <cmath>

SampleSource::SampleSource(std::shared_ptr<const SampleBuffer> buffer, double gain)
    : m_buffer(std::move(buffer)), m_gain(gain) {}

bool SampleSource::mixInto(float* out, int frames, int sampleRate) {
    const std::vector<float>& samples = m_buffer->samples;
    const auto count = double(samples.size());
    if (m_position >= count || sampleRate <= 0 || m_buffer->sampleRate <= 0) {
        return false;
    }
    const auto gain = float(m_gain);
    if (m_buffer->sampleRate == sampleRate) {
        auto index = std::size_t(m_position);
        int i = 0;
        for (; i < frames && index < samples.size(); ++i, ++index) {
            out[i] += samples[index] * gain;
        }
        m_position = double(index);
        return m_position < count;
    }
    // Another rate: linear interpolation between neighbouring samples is plenty for cues and speech.
    const double step = double(m_buffer->sampleRate) / sampleRate;
    // A 24000 Hz buffer on a 48000 Hz output advances by 0.5, so every second output sample lies
    // midway between two neighbours.
    for (int i = 0; i < frames && m_position < count; ++i, m_position += step) {
        const auto index = std::size_t(m_position);
        const double fraction = m_position - double(index);
        // The last sample has no neighbour and fades towards 0 instead of reading past the end.
        const float next = index + 1 < samples.size() ? samples[index + 1] : 0.0f;
        out[i] += float(samples[index] + (next - samples[index]) * fraction) * gain;
    }
    return m_position < count;
}

std::vector<float> renderSource(SoundSource& source, int sampleRate, int frames) {
    if (frames < 0) {
        frames = int(std::ceil(source.durationSeconds() * sampleRate));
    }
    constexpr int kBlock = 1024;
    std::vector<float> result(std::size_t(frames), 0.0f);
    // The source keeps its own position, so blocks follow on: 2500 frames are asked for as 1024,
    // 1024 and 452. If it ends early, the rest stays silent.
    for (int done = 0; done < frames; done += kBlock) {
        if (!source.mixInto(result.data() + done, std::min(kBlock, frames - done), sampleRate)) {
            break;
        }
    }
    return result;
}
