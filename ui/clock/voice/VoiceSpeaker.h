#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "ui/clock/voice/SpeechEngine.h"
#include "ui/game/records/Settings.h"

// Speaks the room's phrases: each one cancels whatever is still being said, so the newest wins.
// The voice is chosen at the first phrase of a language and kept while the language stays; while none is
// found it is looked for again at every phrase, and again whenever the engine's list of voices changes.
class VoiceSpeaker final : public QObject {
    Q_OBJECT
public:
    static constexpr double kRate = 0.9;

    explicit VoiceSpeaker(SpeechEngine& engine, QObject* parent = nullptr);

    void speak(const QString& text, RoomLanguage language, double volume = 1);
    const std::optional<SpeechVoice>& voice() const { return m_voice; }

private:
    SpeechEngine& m_engine;
    std::optional<SpeechVoice> m_voice;
    // The language m_voice was chosen for.
    RoomLanguage m_voiceLanguage = RoomLanguage::Ukrainian;
};
