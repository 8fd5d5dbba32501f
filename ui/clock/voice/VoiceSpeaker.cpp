#include "ui/clock/voice/VoiceSpeaker.h"

#include "ui/clock/voice/PickVoice.h"

VoiceSpeaker::VoiceSpeaker(SpeechEngine& engine, QObject* parent) : QObject(parent), m_engine(engine) {
    connect(&m_engine, &SpeechEngine::voicesChanged, this,
            [this] { m_voice = pickVoice(m_engine.voices()); });
}

void VoiceSpeaker::speak(const QString& text, double volume) {
    m_engine.cancel();
    if (!m_voice) {
        m_voice = pickVoice(m_engine.voices());
    }
    m_engine.speak(Utterance{text, m_voice, QStringLiteral("uk-UA"), volume, kRate});
}
