#pragma once

#include <optional>

#include "ui/clock/voice/SpeechEngine.h"

// The announcer's engine while the real synthesiser is not there yet: it is loaded after the window's first
// frame. A phrase asked for before is kept (only the newest: each phrase cuts off the one before anyway) and
// spoken the moment the engine is attached; after that everything goes straight through. Once the platform is
// known to have no synthesiser, phrases are dropped.
class DeferredSpeechEngine final : public SpeechEngine {
    Q_OBJECT
public:
    using SpeechEngine::SpeechEngine;

    QList<SpeechVoice> voices() const override;
    void speak(const Utterance& utterance) override;
    void cancel() override;

    // From now on `engine` (not owned; it must outlive this) speaks, the waiting phrase first. Its changes of
    // the voice list are passed on through voicesChanged() by whoever created it (see AudioServices).
    void attach(SpeechEngine& engine);
    // There will be no synthesiser: the waiting phrase is dropped, and every later one.
    void markUnavailable();

    bool isAttached() const { return m_engine != nullptr; }
    const std::optional<Utterance>& waiting() const { return m_waiting; }

private:
    SpeechEngine* m_engine = nullptr;
    bool m_unavailable = false;
    std::optional<Utterance> m_waiting;
};
