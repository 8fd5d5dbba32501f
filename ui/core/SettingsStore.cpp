/*
 * Changes settings by copying the current state, editing the copy and handing it to swapIn, the
 * one place here that replaces m_state and announces it. A setter that alters nothing therefore
 * stays silent. The static functions at the end convert between a full state and the JSON that is
 * kept, which leaves out the projector fields and the custom sound's data.
 */
#include "ui/core/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
double clampedVolume(double volume) {
    // std::clamp would return NaN unchanged, so it is turned into silence first. Otherwise 1.7
    // becomes 1 and -0.2 becomes 0.
    if (std::isnan(volume)) {
        return 0;
    }
    return std::clamp(volume, 0.0, 1.0);
}
}  // namespace

// Takes the state as given; limiting the volumes is done in their setters, not here.
void SettingsStore::replaceState(SettingsState state) {
    swapIn(std::move(state));
}

void SettingsStore::swapIn(SettingsState next) {
    // Besides sparing needless work, this ends the loop when a listener of changed() writes the
    // same value back.
    if (next == m_state) {
        return;
    }
    m_state = std::move(next);
    // Comes after the assignment, so listeners already read the new state.
    Q_EMIT changed();
}

// The id is not checked here: an unknown one is stored as it is, and accentColorsFor answers it
// with green.
void SettingsStore::setAccentColor(const QString& id) {
    SettingsState next = m_state;
    next.accentColor = id;
    swapIn(std::move(next));
}

void SettingsStore::setGameMode(GameMode mode) {
    SettingsState next = m_state;
    next.gameMode = mode;
    swapIn(std::move(next));
}

void SettingsStore::setCurrency(const QString& symbol) {
    SettingsState next = m_state;
    next.currency = symbol;
    swapIn(std::move(next));
}

void SettingsStore::setSoundEnabled(bool enabled) {
    SettingsState next = m_state;
    next.sound.enabled = enabled;
    swapIn(std::move(next));
}

void SettingsStore::setSoundVolume(double volume) {
    SettingsState next = m_state;
    next.sound.volume = clampedVolume(volume);
    swapIn(std::move(next));
}

// Flips whatever is current, so a second call undoes the first.
void SettingsStore::toggleLevelChangeSound() {
    SettingsState next = m_state;
    next.sound.levelChangeSound = !next.sound.levelChangeSound;
    swapIn(std::move(next));
}

void SettingsStore::toggleWarning60() {
    SettingsState next = m_state;
    next.sound.warning60s = !next.sound.warning60s;
    swapIn(std::move(next));
}

void SettingsStore::toggleWarning30() {
    SettingsState next = m_state;
    next.sound.warning30s = !next.sound.warning30s;
    swapIn(std::move(next));
}

void SettingsStore::setSoundPreset(const QString& preset) {
    SettingsState next = m_state;
    next.sound.levelChangeSoundPreset = preset;
    swapIn(std::move(next));
}

void SettingsStore::setCustomSoundDataUrl(const QString& dataUrl) {
    SettingsState next = m_state;
    next.sound.customSoundDataUrl = dataUrl;
    // Set in the same swap as the data, so listeners get one signal and never see the new sound
    // with the old preset.
    next.sound.levelChangeSoundPreset = QStringLiteral("custom");
    swapIn(std::move(next));
}

void SettingsStore::setSpeechEnabled(bool enabled) {
    SettingsState next = m_state;
    next.speech.enabled = enabled;
    swapIn(std::move(next));
}

void SettingsStore::setSpeechVolume(double volume) {
    SettingsState next = m_state;
    next.speech.volume = clampedVolume(volume);
    swapIn(std::move(next));
}

void SettingsStore::toggleAnnounceLevels() {
    SettingsState next = m_state;
    next.speech.announceLevels = !next.speech.announceLevels;
    swapIn(std::move(next));
}

void SettingsStore::toggleAnnounceBreaks() {
    SettingsState next = m_state;
    next.speech.announceBreaks = !next.speech.announceBreaks;
    swapIn(std::move(next));
}

// Lasts only as long as the running state, since keptJson drops it.
void SettingsStore::setProjectorOpen(bool open) {
    SettingsState next = m_state;
    next.projectorOpen = open;
    swapIn(std::move(next));
}

void SettingsStore::setProjectorBackground(const QString& dataUrl) {
    SettingsState next = m_state;
    next.projectorBackground = dataUrl;
    swapIn(std::move(next));
}

Json SettingsStore::keptJson(const SettingsState& state) {
    Json json = state.toJson();
    json.erase("projectorOpen");
    json.erase("projectorBackground");
    // Blanked rather than erased, so the key stays in place; the chosen preset is left as it was.
    json["sound"]["customSoundDataUrl"] = "";
    return json;
}

SettingsState SettingsStore::fromKeptJson(const Json& kept, const SettingsState& current) {
    SettingsState next = SettingsState::fromJson(kept);
    // The kept JSON lacks these two, so they are carried over from the running state; otherwise a
    // restore would reset them.
    next.projectorOpen = current.projectorOpen;
    next.projectorBackground = current.projectorBackground;
    return next;
}

// Mends the sound part in place and returns true when it changed something.
bool SettingsStore::repairKept(Json& kept) {
    // A missing "sound" is inserted as null by this access, so it fails the object test below and
    // gets the full defaults.
    Json& sound = kept["sound"];
    if (!sound.is_object()) {
        sound = SoundSettings{}.toJson();
        return true;
    }
    const auto preset = sound.find("levelChangeSoundPreset");
    // Any text that is not empty passes; the name is not compared with known presets.
    if (preset != sound.end() && preset->is_string() && !preset->get<std::string>().empty()) {
        return false;
    }
    // Only these two fields are reset, so the volume and the switches keep their stored values.
    sound["levelChangeSoundPreset"] = "chime";
    sound["customSoundDataUrl"] = "";
    return true;
}
