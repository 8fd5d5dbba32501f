#include "ui/clock/sound/SoundCuePlayer.h"

#include "ui/clock/ClockEvents.h"
#include "ui/clock/sound/SoundCues.h"
#include "ui/core/SettingsStore.h"

SoundCuePlayer::SoundCuePlayer(const SettingsStore& settings, EventBus& bus, SoundCues& cues, QObject* parent)
    : QObject(parent), m_settings(settings), m_bus(bus), m_cues(cues) {
    connect(&m_settings, &SettingsStore::changed, this, &SoundCuePlayer::followEnabled);
    followEnabled();
}

void SoundCuePlayer::followEnabled() {
    const bool enabled = m_settings.state().sound.enabled;
    if (enabled && !isListening()) {
        m_levelChange =
            m_bus.listen(kLevelChangeEvent, [this](const Json& payload) { levelChanged(payload); });
        m_warning = m_bus.listen(kTimerWarningEvent, [this](const Json& payload) { timerWarning(payload); });
    } else if (!enabled && isListening()) {
        m_levelChange.reset();
        m_warning.reset();
    }
}

void SoundCuePlayer::levelChanged(const Json& payload) {
    const SoundSettings& sound = m_settings.state().sound;
    if (!sound.enabled || !payload.is_object() || !payload.contains("level") ||
        !payload["level"].is_object()) {
        return;
    }
    const Level level = LevelChangePayload::fromJson(payload).level;
    if (level.isBreak()) {
        m_cues.breakMelody(sound.volume);
        return;
    }
    if (sound.levelChangeSound) {
        const QString preset =
            sound.levelChangeSoundPreset.isEmpty() ? QStringLiteral("chime") : sound.levelChangeSoundPreset;
        m_cues.playPreset(sound.volume, preset, sound.customSoundDataUrl);
    }
}

void SoundCuePlayer::timerWarning(const Json& payload) {
    const SoundSettings& sound = m_settings.state().sound;
    if (!sound.enabled) {
        return;
    }
    const int seconds = TimerWarningPayload::fromJson(payload).seconds;
    if (seconds == 60 && sound.warning60s) {
        m_cues.playWarning60(sound.volume);
    } else if (seconds == 30 && sound.warning30s) {
        m_cues.playWarning30(sound.volume);
    }
}
