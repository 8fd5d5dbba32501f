/*
 * Turns level and timer events from the bus into cues at the configured volume. The enabled
 * setting switches the listener on and off, and both handlers check it again along with the other
 * settings, so a changed volume or preset applies from the next event.
 */
#include "ui/clock/sound/SoundCuePlayer.h"

#include "ui/clock/ClockEvents.h"
#include "ui/clock/sound/SoundCues.h"
#include "ui/game/SettingsStore.h"

SoundCuePlayer::SoundCuePlayer(const SettingsStore& settings, EventBus& bus, SoundCues& cues, QObject* parent)
    : QObject(parent),
      m_settings(settings),
      m_cues(cues),
      m_events(
          bus, [this](const Json& payload) { levelChanged(payload); },
          [this](const Json& payload) { timerWarning(payload); }) {
    connect(&m_settings, &SettingsStore::changed, this, &SoundCuePlayer::followEnabled);
    // The signal reports later changes only, so the current setting is applied here once.
    followEnabled();
}

void SoundCuePlayer::followEnabled() {
    m_events.setListening(m_settings.state().sound.enabled);
}

void SoundCuePlayer::levelChanged(const Json& payload) {
    const SoundSettings& sound = m_settings.state().sound;
    if (!sound.enabled || !ClockEventListener::carriesLevel(payload)) {
        return;
    }
    const Level level = LevelChangePayload::fromJson(payload).level;
    if (level.isBreak()) {
        m_cues.breakMelody(sound.volume);
        return;
    }
    if (sound.levelChangeSound) {
        // An empty preset name means the chime. The custom data URL is passed with every preset;
        // playPreset uses it only for "custom".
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
    // Only the exact counts match: a warning at 10 seconds plays nothing.
    if (seconds == 60 && sound.warning60s) {
        m_cues.playWarning60(sound.volume);
    } else if (seconds == 30 && sound.warning30s) {
        m_cues.playWarning30(sound.volume);
    }
}
