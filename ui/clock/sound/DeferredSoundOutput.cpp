/*
 * Queues sounds until a real output is attached, then passes each call straight on. An attached
 * output takes precedence over the unavailable mark, as it is tested first.
 */
#include "ui/clock/sound/DeferredSoundOutput.h"

#include <QDebug>
#include <algorithm>

void DeferredSoundOutput::play(std::unique_ptr<SoundSource> source, int channel) {
    if (m_output) {
        m_output->play(std::move(source), channel);
        return;
    }
    if (m_unavailable) {
        return;
    }
    // Makes room before adding: the 33rd sound pushes out the first, and 32 remain.
    if (m_waiting.size() >= kMaxWaiting) {
        qWarning().noquote() << "[sound] the audio output is not ready; the oldest waiting sound is dropped";
        m_waiting.erase(m_waiting.begin());
    }
    m_waiting.push_back({std::move(source), channel});
}

void DeferredSoundOutput::stopChannel(int channel) {
    if (m_output) {
        m_output->stopChannel(channel);
        return;
    }
    // Stopping a channel also cancels its waiting sounds, so they do not start later on
    // attachment.
    std::erase_if(m_waiting, [channel](const Waiting& waiting) { return waiting.channel == channel; });
}

void DeferredSoundOutput::attach(SoundOutput& output) {
    m_output = &output;
    m_unavailable = false;
    for (Waiting& waiting : std::exchange(m_waiting, {})) {
        m_output->play(std::move(waiting.source), waiting.channel);
    }
}

void DeferredSoundOutput::markUnavailable() {
    m_unavailable = true;
    m_waiting.clear();
}
