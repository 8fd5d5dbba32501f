#pragma once

#include <QString>
#include <optional>

#include "src/base/Json.h"

// Which clock and setup screens the operator works with.
enum class GameMode { Tournament, Cash };

// "tournament" / "cash".
QString gameModeId(GameMode mode);
// The mode named by `id`; nullopt for any other text.
std::optional<GameMode> gameModeFromId(const QString& id);

// Sound cue options.
struct SoundSettings {
    bool enabled = true;
    double volume = 0.7;  // 0..1
    bool levelChangeSound = true;
    bool warning60s = true;
    bool warning30s = true;
    QString levelChangeSoundPreset = QStringLiteral("chime");  // chime, bell, horn, drum, ding or custom
    QString customSoundDataUrl;  // the uploaded file for "custom"; lives in memory only
    Json extra = Json::object();

    Json toJson() const;
    static SoundSettings fromJson(const Json& json);
    bool operator==(const SoundSettings&) const = default;
};

// Voice options.
struct SpeechSettings {
    bool enabled = true;
    double volume = 0.8;  // 0..1
    bool announceLevels = true;
    bool announceBreaks = true;
    Json extra = Json::object();

    Json toJson() const;
    static SpeechSettings fromJson(const Json& json);
    bool operator==(const SpeechSettings&) const = default;
};

// The language the room sees and hears: the projector, the live view and the voice. It does not follow the
// interface language, which is the operator's own.
enum class RoomLanguage { Ukrainian, Russian, English };

// "uk" / "ru" / "en".
QString roomLanguageId(RoomLanguage language);
// The language named by `id`; nullopt for any other text.
std::optional<RoomLanguage> roomLanguageFromId(const QString& id);

// The longest club name the settings take: it heads an exported workbook in one merged row.
inline constexpr int kMaxClubNameLength = 60;

// The live view's port when the operator has not chosen one.
inline constexpr int kDefaultLiveViewPort = 8470;

// A whole number a server can listen on without special rights (1024-65535).
bool isLiveViewPort(double port);

// The operator's preferences that are not part of a tournament.
struct SettingsState {
    QString accentColor = QStringLiteral("green");
    GameMode gameMode = GameMode::Tournament;
    QString currency = QStringLiteral("$");
    QString clubName;  // trimmed; empty: the workbook's banner shows the game's own name
    SoundSettings sound;
    SpeechSettings speech;
    bool projectorOpen = false;
    QString projectorBackground;  // image data URL; fallback background of the projector
    // The live view on the club network: off until the operator switches it on. The access key (32 hex
    // digits, made when first needed) is part of every link to it.
    bool liveViewEnabled = false;
    int liveViewPort = kDefaultLiveViewPort;
    QString liveViewKey;
    // Read as Ukrainian when missing or unknown.
    RoomLanguage roomLanguage = RoomLanguage::Ukrainian;
    Json extra = Json::object();

    Json toJson() const;
    static SettingsState fromJson(const Json& json);
    bool operator==(const SettingsState&) const = default;
};
