/*
 * Reads and changes the level-up sound choice in the settings store and plays it through the sound
 * cues. A new choice is stored first, then volume and file are read from the store for the
 * preview.
 */
#include "ui/settings/SoundPreview.h"

#include "ui/clock/sound/SoundCues.h"
#include "ui/game/SettingsStore.h"
#include "ui/settings/SettingsChoices.h"

QString currentSoundPreset(const SettingsStore& settings) {
    const QString& preset = settings.state().sound.levelChangeSoundPreset;
    return preset.isEmpty() ? QStringLiteral("chime") : preset;
}

void chooseSoundPreset(SettingsStore& settings, SoundCues* cues, const QString& id) {
    settings.setSoundPreset(id);
    const SoundSettings& sound = settings.state().sound;
    // The choice is already stored here, so "custom" stays selected even when nothing can be
    // played yet.
    if (cues == nullptr || (id == kCustomSoundPreset && sound.customSoundDataUrl.isEmpty())) {
        return;
    }
    cues->previewSound(sound.volume, id, sound.customSoundDataUrl);
}

void previewCustomSound(const SettingsStore& settings, SoundCues* cues) {
    const SoundSettings& sound = settings.state().sound;
    if (cues != nullptr && !sound.customSoundDataUrl.isEmpty()) {
        cues->previewSound(sound.volume, kCustomSoundPreset, sound.customSoundDataUrl);
    }
}
