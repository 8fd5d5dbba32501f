/*
 * Chooses a voice, remembers it between phrases and hands complete utterances to the engine.
 */
#include "ui/clock/voice/VoiceSpeaker.h"

#include "ui/clock/voice/PickVoice.h"

VoiceSpeaker::VoiceSpeaker(SpeechEngine& engine, QObject* parent) : QObject(parent), m_engine(engine) {
    // Before the first phrase this picks for Ukrainian, the initial m_voiceLanguage.
    connect(&m_engine, &SpeechEngine::voicesChanged, this,
            [this] { m_voice = pickVoice(m_engine.voices(), m_voiceLanguage); });
}

void VoiceSpeaker::speak(const QString& text, RoomLanguage language, double volume) {
    m_engine.cancel();
    // A remembered voice saves searching the list again for each phrase.
    if (!m_voice || language != m_voiceLanguage) {
        m_voiceLanguage = language;
        m_voice = pickVoice(m_engine.voices(), language);
    }
    m_engine.speak(Utterance{text, m_voice, speechLanguageTag(language), volume, kRate});
}
