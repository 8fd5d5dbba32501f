/*
 * Forwards speech calls to the attached engine. Before one is attached it remembers a single
 * utterance, and once marked unavailable it drops them.
 */
#include "ui/clock/voice/DeferredSpeechEngine.h"

#include <utility>

QList<SpeechVoice> DeferredSpeechEngine::voices() const {
    return m_engine ? m_engine->voices() : QList<SpeechVoice>{};
}

void DeferredSpeechEngine::speak(const Utterance& utterance) {
    if (m_engine) {
        m_engine->speak(utterance);
    } else if (!m_unavailable) {
        // A newer phrase replaces the waiting one, so attach() speaks only the latest.
        m_waiting = utterance;
    }
}

void DeferredSpeechEngine::cancel() {
    if (m_engine) {
        m_engine->cancel();
    }
    // Otherwise a phrase cancelled before attach() would still be spoken then.
    m_waiting.reset();
}

void DeferredSpeechEngine::attach(SpeechEngine& engine) {
    m_engine = &engine;
    m_unavailable = false;
    if (std::optional<Utterance> waiting = std::exchange(m_waiting, std::nullopt)) {
        m_engine->speak(*waiting);
    }
    // Until now voices() returned an empty list, so listeners are told to ask again.
    if (!m_engine->voices().isEmpty()) {
        Q_EMIT voicesChanged();
    }
}

void DeferredSpeechEngine::markUnavailable() {
    m_unavailable = true;
    m_waiting.reset();
}
