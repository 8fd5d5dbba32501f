/*
 * Changes the operator's settings one operation at a time and converts them to and from the JSON
 * that outlives a restart. The setters pass their change as a lambda to edit(), which runs it on a
 * copy; swapIn() compares that copy with the current state, installs it and signals. keptJson()
 * and fromKeptJson() are counterparts: the projector fields dropped by the first are taken from
 * the live state by the second. repairKept() works on the raw JSON, so it has to run before
 * fromKeptJson() to affect the restored state.
 */
#include "ui/game/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
double clampedVolume(double volume) {
    // NaN needs its own branch: every comparison with it is false, so std::clamp would hand it
    // through unchanged.
    if (std::isnan(volume)) {
        return 0;
    }
    return std::clamp(volume, 0.0, 1.0);
}
}  // namespace

void SettingsStore::replaceState(SettingsState state) {
    swapIn(std::move(state));
}

void SettingsStore::edit(const std::function<void(SettingsState&)>& change) {
    // The change runs on a copy, so m_state still holds the old values when swapIn() compares the
    // two.
    SettingsState next = m_state;
    change(next);
    swapIn(std::move(next));
}

void SettingsStore::swapIn(SettingsState next) {
    if (next == m_state) {
        return;
    }
    m_state = std::move(next);
    // Emitted after the assignment, so a directly connected slot that calls state() reads the new
    // values.
    Q_EMIT changed();
}

void SettingsStore::setAccentColor(const QString& id) {
    edit([&](SettingsState& next) { next.accentColor = id; });
}

void SettingsStore::setGameMode(GameMode mode) {
    edit([&](SettingsState& next) { next.gameMode = mode; });
}

void SettingsStore::setCurrency(const QString& symbol) {
    edit([&](SettingsState& next) { next.currency = symbol; });
}

bool SettingsStore::setClubName(const QString& name) {
    const QString trimmed = name.trimmed();
    // The length is measured after trimming, so surrounding spaces don't count against the limit.
    // A name equal to the stored one still returns true, though nothing is emitted.
    if (trimmed.size() > kMaxClubNameLength) {
        return false;
    }
    edit([&](SettingsState& next) { next.clubName = trimmed; });
    return true;
}

void SettingsStore::setSoundEnabled(bool enabled) {
    edit([&](SettingsState& next) { next.sound.enabled = enabled; });
}

void SettingsStore::setSoundVolume(double volume) {
    edit([&](SettingsState& next) { next.sound.volume = clampedVolume(volume); });
}

void SettingsStore::toggleLevelChangeSound() {
    edit([](SettingsState& next) { next.sound.levelChangeSound = !next.sound.levelChangeSound; });
}

void SettingsStore::toggleWarning60() {
    edit([](SettingsState& next) { next.sound.warning60s = !next.sound.warning60s; });
}

void SettingsStore::toggleWarning30() {
    edit([](SettingsState& next) { next.sound.warning30s = !next.sound.warning30s; });
}

void SettingsStore::setSoundPreset(const QString& preset) {
    edit([&](SettingsState& next) { next.sound.levelChangeSoundPreset = preset; });
}

void SettingsStore::setCustomSoundDataUrl(const QString& dataUrl) {
    // Both fields change in one edit, so listeners get a single signal and never see the new sound
    // paired with the previous preset.
    edit([&](SettingsState& next) {
        next.sound.customSoundDataUrl = dataUrl;
        next.sound.levelChangeSoundPreset = QStringLiteral("custom");
    });
}

void SettingsStore::setSpeechEnabled(bool enabled) {
    edit([&](SettingsState& next) { next.speech.enabled = enabled; });
}

void SettingsStore::setSpeechVolume(double volume) {
    edit([&](SettingsState& next) { next.speech.volume = clampedVolume(volume); });
}

void SettingsStore::toggleAnnounceLevels() {
    edit([](SettingsState& next) { next.speech.announceLevels = !next.speech.announceLevels; });
}

void SettingsStore::toggleAnnounceBreaks() {
    edit([](SettingsState& next) { next.speech.announceBreaks = !next.speech.announceBreaks; });
}

void SettingsStore::setProjectorOpen(bool open) {
    edit([&](SettingsState& next) { next.projectorOpen = open; });
}

void SettingsStore::setProjectorBackground(const QString& dataUrl) {
    edit([&](SettingsState& next) { next.projectorBackground = dataUrl; });
}

void SettingsStore::setLiveViewEnabled(bool enabled) {
    edit([&](SettingsState& next) { next.liveViewEnabled = enabled; });
}

void SettingsStore::setLiveViewPort(int port) {
    if (!isLiveViewPort(port)) {
        return;
    }
    edit([&](SettingsState& next) { next.liveViewPort = port; });
}

void SettingsStore::setLiveViewKey(const QString& key) {
    edit([&](SettingsState& next) { next.liveViewKey = key; });
}

void SettingsStore::setRoomLanguage(RoomLanguage language) {
    edit([&](SettingsState& next) { next.roomLanguage = language; });
}

Json SettingsStore::keptJson(const SettingsState& state) {
    Json json = state.toJson();
    json.erase("projectorOpen");
    json.erase("projectorBackground");
    json["sound"]["customSoundDataUrl"] = "";
    return json;
}

SettingsState SettingsStore::fromKeptJson(const Json& kept, const SettingsState& current) {
    // fromJson() builds a complete state from `kept` alone; the two projector fields are then
    // overwritten from `current`, because keptJson() leaves them out.
    SettingsState next = SettingsState::fromJson(kept);
    next.projectorOpen = current.projectorOpen;
    next.projectorBackground = current.projectorBackground;
    return next;
}

bool SettingsStore::repairKept(Json& kept) {
    // On a non-const object, operator[] inserts a null member when "sound" is missing, so a
    // missing and a mistyped member both take the branch below. `kept` itself must be an object or
    // null, otherwise the access throws.
    Json& sound = kept["sound"];
    if (!sound.is_object()) {
        sound = SoundSettings{}.toJson();
        return true;
    }
    const auto preset = sound.find("levelChangeSoundPreset");
    // A preset that is absent, not a string or empty counts as missing; any other text is accepted
    // as it stands, without a check that such a preset exists.
    if (preset != sound.end() && preset->is_string() && !preset->get<std::string>().empty()) {
        return false;
    }
    sound["levelChangeSoundPreset"] = "chime";
    sound["customSoundDataUrl"] = "";
    return true;
}
