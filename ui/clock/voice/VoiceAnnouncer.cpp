/*
 * Turns clock events into spoken sentences. The listener hands each payload to levelChanged() or
 * timerWarning(), which read the current settings, have the text composed and pass it to the
 * speaker. followEnabled() switches the listening on and off with the speech setting.
 */
#include "ui/clock/voice/VoiceAnnouncer.h"

#include "ui/clock/ClockEvents.h"
#include "ui/clock/voice/Announcements.h"
#include "ui/game/SettingsStore.h"

VoiceAnnouncer::VoiceAnnouncer(const SettingsStore& settings, EventBus& bus, SpeechEngine& engine,
                               QObject* parent)
    : QObject(parent),
      m_settings(settings),
      m_speaker(engine),
      m_events(
          bus, [this](const Json& payload) { levelChanged(payload); },
          [this](const Json& payload) { timerWarning(payload); }) {
    connect(&m_settings, &SettingsStore::changed, this, &VoiceAnnouncer::followEnabled);
    // The signal reports later changes, so the state at construction has to be applied here.
    followEnabled();
}

void VoiceAnnouncer::followEnabled() {
    m_events.setListening(m_settings.state().speech.enabled);
}

void VoiceAnnouncer::levelChanged(const Json& payload) {
    const SettingsState& settings = m_settings.state();
    const SpeechSettings& speech = settings.speech;
    // The payload is checked before LevelChangePayload::fromJson() reads a level from it.
    if (!speech.enabled || !ClockEventListener::carriesLevel(payload)) {
        return;
    }
    // Without a text the speaker is not called, so a phrase still being spoken is not cut off.
    if (const auto text = levelChangeAnnouncement(LevelChangePayload::fromJson(payload).level, speech,
                                                  settings.roomLanguage)) {
        m_speaker.speak(*text, settings.roomLanguage, speech.volume);
    }
}

void VoiceAnnouncer::timerWarning(const Json& payload) {
    const SettingsState& settings = m_settings.state();
    const SpeechSettings& speech = settings.speech;
    if (!speech.enabled) {
        return;
    }
    if (const auto text = warningAnnouncement(TimerWarningPayload::fromJson(payload).seconds, speech,
                                              settings.roomLanguage)) {
        m_speaker.speak(*text, settings.roomLanguage, speech.volume);
    }
}
