/*
 * Converts the operator's preferences to and from JSON, with sound and speech as nested records
 * that convert themselves. Modes and room languages are stored as short ids, and the functions
 * that read an id return nullopt for an unfamiliar one, leaving the choice of fallback to
 * SettingsState::fromJson. The fallbacks come from default-constructed records, so the initial
 * values in the structs also decide how an incomplete record reads. The port is checked on
 * reading, while unfamiliar members pass through extra.
 */
#include "ui/game/records/Settings.h"

QString gameModeId(GameMode mode) {
    // Whatever is not Cash is written as "tournament", so a further mode would need its own branch
    // here and in gameModeFromId to survive a save.
    return mode == GameMode::Cash ? QStringLiteral("cash") : QStringLiteral("tournament");
}

std::optional<GameMode> gameModeFromId(const QString& id) {
    if (id == QLatin1String("tournament")) {
        return GameMode::Tournament;
    }
    if (id == QLatin1String("cash")) {
        return GameMode::Cash;
    }
    return std::nullopt;
}

QString roomLanguageId(RoomLanguage language) {
    switch (language) {
        case RoomLanguage::Russian:
            return QStringLiteral("ru");
        case RoomLanguage::English:
            return QStringLiteral("en");
        case RoomLanguage::Ukrainian:
            break;
    }
    // Ukrainian arrives here through the break, and so does a value outside the enum, which
    // matches the language SettingsState starts with.
    return QStringLiteral("uk");
}

std::optional<RoomLanguage> roomLanguageFromId(const QString& id) {
    // Compares against roomLanguageId so that the ids are spelled in one place only. A language
    // added to the enum must also join this list, or its id would be written but not recognised on
    // reading.
    for (const RoomLanguage language :
         {RoomLanguage::Ukrainian, RoomLanguage::Russian, RoomLanguage::English}) {
        if (id == roomLanguageId(language)) {
            return language;
        }
    }
    return std::nullopt;
}

bool isLiveViewPort(double port) {
    // The range tests come first because converting a double that does not fit into int is
    // undefined; && stops before the cast, also for NaN, which fails the first comparison. The
    // last test rejects fractions: 8470.5 is cut to 8470 and no longer equals itself, while 8470
    // passes. 80 fails at the lower bound.
    return port >= 1024 && port <= 65535 && port == static_cast<double>(static_cast<int>(port));
}

namespace {
// Merges the unknown members back after the known ones.
}  // namespace

Json SoundSettings::toJson() const {
    // The JSON library makes an object of this list because each element is a pair that starts
    // with a string. An element of another shape would turn the whole into an array.
    Json json = {
        {"enabled", enabled},
        {"volume", volume},
        {"levelChangeSound", levelChangeSound},
        {"warning60s", warning60s},
        {"warning30s", warning30s},
        {"levelChangeSoundPreset", levelChangeSoundPreset},
        {"customSoundDataUrl", customSoundDataUrl},
    };
    appendUnknownMembers(json, extra);
    return json;
}

SoundSettings SoundSettings::fromJson(const Json& json) {
    // Supplies the fallbacks for the reads below, so a record holding only a volume of 0.3 keeps
    // the initial preset and switches.
    const SoundSettings defaults;
    SoundSettings s;
    s.enabled = jsonBool(json, "enabled", defaults.enabled);
    s.volume = jsonNumber(json, "volume", defaults.volume);
    s.levelChangeSound = jsonBool(json, "levelChangeSound", defaults.levelChangeSound);
    s.warning60s = jsonBool(json, "warning60s", defaults.warning60s);
    s.warning30s = jsonBool(json, "warning30s", defaults.warning30s);
    s.levelChangeSoundPreset = jsonString(json, "levelChangeSoundPreset", defaults.levelChangeSoundPreset);
    s.customSoundDataUrl = jsonString(json, "customSoundDataUrl");
    s.extra = unknownMembers(json, {"enabled", "volume", "levelChangeSound", "warning60s", "warning30s",
                                    "levelChangeSoundPreset", "customSoundDataUrl"});
    return s;
}

Json SpeechSettings::toJson() const {
    Json json = {
        {"enabled", enabled},
        {"volume", volume},
        {"announceLevels", announceLevels},
        {"announceBreaks", announceBreaks},
    };
    appendUnknownMembers(json, extra);
    return json;
}

SpeechSettings SpeechSettings::fromJson(const Json& json) {
    const SpeechSettings defaults;
    SpeechSettings s;
    s.enabled = jsonBool(json, "enabled", defaults.enabled);
    s.volume = jsonNumber(json, "volume", defaults.volume);
    s.announceLevels = jsonBool(json, "announceLevels", defaults.announceLevels);
    s.announceBreaks = jsonBool(json, "announceBreaks", defaults.announceBreaks);
    // As with the sound options, a new voice option has to be added to this list as well as to
    // toJson and the reads above.
    s.extra = unknownMembers(json, {"enabled", "volume", "announceLevels", "announceBreaks"});
    return s;
}

Json SettingsState::toJson() const {
    Json json = {
        {"accentColor", accentColor},
        {"gameMode", gameModeId(gameMode)},
        {"currency", currency},
        {"clubName", clubName},
        {"sound", sound.toJson()},
        {"speech", speech.toJson()},
        {"projectorOpen", projectorOpen},
        {"projectorBackground", projectorBackground},
        {"liveViewEnabled", liveViewEnabled},
        {"liveViewPort", liveViewPort},
        {"liveViewKey", liveViewKey},
        {"roomLanguage", roomLanguageId(roomLanguage)},
    };
    appendUnknownMembers(json, extra);
    return json;
}

SettingsState SettingsState::fromJson(const Json& json) {
    const SettingsState defaults;
    SettingsState s;
    s.accentColor = jsonString(json, "accentColor", defaults.accentColor);
    // A missing mode ends the same way as an unfamiliar one: gameModeFromId finds no match and the
    // default, Tournament, is taken.
    s.gameMode = gameModeFromId(jsonString(json, "gameMode")).value_or(defaults.gameMode);
    s.currency = jsonString(json, "currency", defaults.currency);
    s.clubName = jsonString(json, "clubName", defaults.clubName);
    // Earlier versions filled the name in with a built-in one that no operator chose: it reads as unset.
    if (s.clubName == u"VELMORA POKER CLUB") {
        // The comparison covers the whole text, so a name that only contains the built-in one is
        // kept.
        s.clubName.clear();
    }
    // Without the member, s.sound keeps its initial values. With it, SoundSettings::fromJson
    // applies its own fallbacks field by field, so a partly filled record is enough.
    if (json.is_object() && json.contains("sound")) {
        s.sound = SoundSettings::fromJson(json.at("sound"));
    }
    if (json.is_object() && json.contains("speech")) {
        s.speech = SpeechSettings::fromJson(json.at("speech"));
    }
    s.projectorOpen = jsonBool(json, "projectorOpen", defaults.projectorOpen);
    s.projectorBackground = jsonString(json, "projectorBackground");
    s.liveViewEnabled = jsonBool(json, "liveViewEnabled", defaults.liveViewEnabled);
    // Read as a double so that a fraction is still there for isLiveViewPort to reject; an integer
    // read could hide it.
    const double port = jsonNumber(json, "liveViewPort", defaults.liveViewPort);
    // The cast is exact because the check has already established a whole number within range. A
    // stored 80 or 8470.5 gives the default port instead.
    s.liveViewPort = isLiveViewPort(port) ? static_cast<int>(port) : defaults.liveViewPort;
    s.liveViewKey = jsonString(json, "liveViewKey");
    s.roomLanguage = roomLanguageFromId(jsonString(json, "roomLanguage")).value_or(defaults.roomLanguage);
    // The nested records are listed by their outer names only; unfamiliar members inside them are
    // collected by their own fromJson.
    s.extra = unknownMembers(
        json, {"accentColor", "gameMode", "currency", "clubName", "sound", "speech", "projectorOpen",
               "projectorBackground", "liveViewEnabled", "liveViewPort", "liveViewKey", "roomLanguage"});
    return s;
}
