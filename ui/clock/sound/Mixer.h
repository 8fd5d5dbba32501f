#pragma once

#include <mutex>
#include <vector>

#include "ui/clock/sound/SoundOutput.h"

// Adds up every playing sound on demand. Pure code: the device output pulls from it, tests render it
// directly. Safe to feed from one thread while another renders.
class Mixer final : public SoundOutput {
public:
    explicit Mixer(int sampleRate = 48000) : m_sampleRate(sampleRate) {}

    void play(std::unique_ptr<SoundSource> source, int channel = CueChannel) override;
    void stopChannel(int channel) override;

    // Writes the next `frames` samples (not clipped: the device stage clips once after the sum).
    void render(float* out, int frames);
    std::vector<float> render(int frames);

    void setSampleRate(int sampleRate);
    int sampleRate() const;
    bool isIdle() const;

private:
    struct Playing {
        std::unique_ptr<SoundSource> source;
        int channel;
    };
    mutable std::mutex m_mutex;
    std::vector<Playing> m_playing;
    int m_sampleRate;
};
