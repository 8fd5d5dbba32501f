#pragma once

#include <QString>

class SettingsStore;
class SoundCues;

// The preset the level-up sound uses: the stored one, "chime" when none is stored.
QString currentSoundPreset(const SettingsStore& settings);

// Selects the level-up preset `id` and plays it at the current volume, except "custom" while no file is
// loaded, which plays nothing. `cues` may be null (no sound at all).
void chooseSoundPreset(SettingsStore& settings, SoundCues* cues, const QString& id);

// Plays the uploaded file at the current volume; nothing without one.
void previewCustomSound(const SettingsStore& settings, SoundCues* cues);
