#pragma once

#include <memory>
#include <vector>

// One sound being played: a tone, a decoded file, a spoken phrase. Each source keeps its own position and
// renders itself at whatever rate the output runs, so decoded audio of another rate plays at its true speed.
class SoundSource {
public:
    virtual ~SoundSource() = default;

    // Adds the next `frames` mono samples into `out`. Returns whether anything is left to play after them.
    virtual bool mixInto(float* out, int frames, int sampleRate) = 0;

    // Seconds from the source's start to its end.
    virtual double durationSeconds() const = 0;
};

// Mono samples at their own rate, kept shared so a cached sound is played again without copying.
struct SampleBuffer {
    std::vector<float> samples;
    int sampleRate = 48000;

    double durationSeconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
};

// Plays a sample buffer once through a fixed gain.
class SampleSource final : public SoundSource {
public:
    SampleSource(std::shared_ptr<const SampleBuffer> buffer, double gain);
    bool mixInto(float* out, int frames, int sampleRate) override;
    double durationSeconds() const override { return m_buffer->durationSeconds(); }

private:
    std::shared_ptr<const SampleBuffer> m_buffer;
    double m_gain;
    double m_position = 0;  // in samples of the buffer
};

// Renders a source alone from its start into `frames` samples; with -1, its whole duration.
std::vector<float> renderSource(SoundSource& source, int sampleRate, int frames = -1);
