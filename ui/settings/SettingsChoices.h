#pragma once

#include <QString>
#include <vector>

#include "ui/game/records/Settings.h"

// The fixed choices of the settings screen, in display order.

// An accent colour swatch: the id the settings store keeps and its tooltip (English in both languages).
struct AccentChoice {
    QString id;
    QString tooltip;
};
const std::vector<AccentChoice>& accentChoices();

// A level-up sound preset and the dictionary key of its label.
struct SoundPresetChoice {
    QString id;
    QString labelKey;
};
const std::vector<SoundPresetChoice>& soundPresetChoices();
inline const QString kCustomSoundPreset = QStringLiteral("custom");

// A projector window mode the screen offers (the host also knows "window", which is not offered), with the
// dictionary key of its label and its icon.
struct ProjectorModeChoice {
    QString id;
    QString labelKey;
    QString icon;
};
const std::vector<ProjectorModeChoice>& projectorModeChoices();
inline const QString kDefaultProjectorMode = QStringLiteral("fullscreen");

// A language the room can see and hear, labelled in its own name whatever the interface language.
struct RoomLanguageChoice {
    RoomLanguage language;
    QString ownName;
};
const std::vector<RoomLanguageChoice>& roomLanguageChoices();
