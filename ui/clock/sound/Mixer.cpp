/*
 * Sums the sounds now playing into one mono stream. A source joins the list through play and
 * leaves it when its channel is stopped or when it reports that it has ended; one mutex guards the
 * list and the rate.
 */
#include "ui/clock/sound/Mixer.h"

#include <algorithm>

void Mixer::play(std::unique_ptr<SoundSource> source, int channel) {
    if (!source) {
        return;
    }
    const std::lock_guard lock(m_mutex);
    m_playing.push_back({std::move(source), channel});
}

void Mixer::stopChannel(int channel) {
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_playing, [channel](const Playing& p) { return p.channel == channel; });
}

void Mixer::render(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    const std::lock_guard lock(m_mutex);
    // mixInto advances the source, so each must be asked exactly once per block; the answer also
    // decides whether it stays.
    std::erase_if(m_playing, [&](Playing& p) { return !p.source->mixInto(out, frames, m_sampleRate); });
}

std::vector<float> Mixer::render(int frames) {
    std::vector<float> out(std::size_t(std::max(frames, 0)));
    render(out.data(), int(out.size()));
    return out;
}

void Mixer::setSampleRate(int sampleRate) {
    const std::lock_guard lock(m_mutex);
    m_sampleRate = sampleRate;
}

int Mixer::sampleRate() const {
    const std::lock_guard lock(m_mutex);
    return m_sampleRate;
}

bool Mixer::isIdle() const {
    const std::lock_guard lock(m_mutex);
    return m_playing.empty();
}
