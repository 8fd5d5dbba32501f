#include "ui/clock/voice/VoiceAnnouncer.h"

#include "ui/clock/ClockEvents.h"
#include "ui/clock/voice/Announcements.h"
#include "ui/core/SettingsStore.h"

VoiceAnnouncer::VoiceAnnouncer(const SettingsStore& settings, EventBus& bus, SpeechEngine& engine,
                               QObject* parent)
    : QObject(parent), m_settings(settings), m_bus(bus), m_speaker(engine) {
    connect(&m_settings, &SettingsStore::changed, this, &VoiceAnnouncer::followEnabled);
    followEnabled();
}

void VoiceAnnouncer::followEnabled() {
    const bool enabled = m_settings.state().speech.enabled;
    if (enabled && !isListening()) {
        m_levelChange =
            m_bus.listen(kLevelChangeEvent, [this](const Json& payload) { levelChanged(payload); });
        m_warning = m_bus.listen(kTimerWarningEvent, [this](const Json& payload) { timerWarning(payload); });
    } else if (!enabled && isListening()) {
        m_levelChange.reset();
        m_warning.reset();
    }
}

void VoiceAnnouncer::levelChanged(const Json& payload) {
    const SpeechSettings& speech = m_settings.state().speech;
    if (!speech.enabled || !payload.is_object() || !payload.contains("level") ||
        !payload["level"].is_object()) {
        return;
    }
    if (const auto text = levelChangeAnnouncement(LevelChangePayload::fromJson(payload).level, speech)) {
        m_speaker.speak(*text, speech.volume);
    }
}

void VoiceAnnouncer::timerWarning(const Json& payload) {
    const SpeechSettings& speech = m_settings.state().speech;
    if (!speech.enabled) {
        return;
    }
    if (const auto text = warningAnnouncement(TimerWarningPayload::fromJson(payload).seconds, speech)) {
        m_speaker.speak(*text, speech.volume);
    }
}
