/*
 * Holds the fixed lists behind the settings screen. Each is built on the first call and handed out
 * by reference afterwards, so callers share one copy that lasts until the program ends.
 */
#include "ui/settings/SettingsChoices.h"

const std::vector<AccentChoice>& accentChoices() {
    static const std::vector<AccentChoice> choices = {
        {QStringLiteral("green"), QStringLiteral("Green")},
        {QStringLiteral("blue"), QStringLiteral("Blue")},
        {QStringLiteral("red"), QStringLiteral("Red")},
        {QStringLiteral("purple"), QStringLiteral("Purple")},
    };
    return choices;
}

// The last row takes its id from kCustomSoundPreset, the same constant SoundPreview compares with,
// so the two cannot drift apart.
const std::vector<SoundPresetChoice>& soundPresetChoices() {
    static const std::vector<SoundPresetChoice> choices = {
        {QStringLiteral("chime"), QStringLiteral("settings.presetChime")},
        {QStringLiteral("bell"), QStringLiteral("settings.presetBell")},
        {QStringLiteral("horn"), QStringLiteral("settings.presetHorn")},
        {QStringLiteral("drum"), QStringLiteral("settings.presetDrum")},
        {QStringLiteral("ding"), QStringLiteral("settings.presetDing")},
        {kCustomSoundPreset, QStringLiteral("settings.presetCustom")},
    };
    return choices;
}

// kDefaultProjectorMode must stay among these ids, because the projector card starts with it and
// marks the button whose id matches.
const std::vector<ProjectorModeChoice>& projectorModeChoices() {
    static const std::vector<ProjectorModeChoice> choices = {
        {QStringLiteral("fullscreen"), QStringLiteral("settings.modeFullscreen"), QStringLiteral("maximize")},
        {QStringLiteral("half"), QStringLiteral("settings.modeHalf"), QStringLiteral("columns")},
        {QStringLiteral("pip"), QStringLiteral("settings.modePip"), QStringLiteral("picture-in-picture")},
    };
    return choices;
}

// A language without a row here would leave the card's list with nothing selected, as its id would
// not be found.
const std::vector<RoomLanguageChoice>& roomLanguageChoices() {
    static const std::vector<RoomLanguageChoice> choices = {
        {RoomLanguage::Ukrainian, QStringLiteral("Українська")},
        {RoomLanguage::Russian, QStringLiteral("Русский")},
        {RoomLanguage::English, QStringLiteral("English")},
    };
    return choices;
}
