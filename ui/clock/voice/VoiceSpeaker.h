#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "ui/clock/voice/SpeechEngine.h"

// Speaks Ukrainian phrases: each one cancels whatever is still being said, so the newest wins.
// The voice is chosen at the first phrase and kept; while none is found it is looked for again at every
// phrase, and again whenever the engine's list of voices changes.
class VoiceSpeaker final : public QObject {
    Q_OBJECT
public:
    static constexpr double kRate = 0.9;

    explicit VoiceSpeaker(SpeechEngine& engine, QObject* parent = nullptr);

    void speak(const QString& text, double volume = 1);
    const std::optional<SpeechVoice>& voice() const { return m_voice; }

private:
    SpeechEngine& m_engine;
    std::optional<SpeechVoice> m_voice;
};
