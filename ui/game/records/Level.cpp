/*
 * Turns the blind structure into JSON and back, and works out the level number at a given entry.
 * Lists are converted entry by entry through Level::toJson and Level::fromJson, with one set of
 * type names serving both directions. An unfamiliar type, a label that is not text and members
 * outside the known set are kept aside on reading and come out again on writing. The level number
 * rests on the type read here, since only Blind entries add to it.
 */
#include "ui/game/records/Level.h"

#include <algorithm>

namespace {
// Both conversions use these texts, so a written type reads back as itself. Changing one makes
// levels already stored under the old text read as Unknown.
const char* const kBlindText = "blind";
const char* const kBreakText = "break";
const char* const kRegistrationCloseText = "registration_close";
}  // namespace

QString levelTypeText(LevelType type) {
    switch (type) {
        case LevelType::Blind:
            return QString::fromLatin1(kBlindText);
        case LevelType::Break:
            return QString::fromLatin1(kBreakText);
        case LevelType::RegistrationClose:
            return QString::fromLatin1(kRegistrationCloseText);
        case LevelType::Unknown:
            break;
    }
    return {};
}

LevelType levelTypeFromText(QStringView text) {
    if (text == QLatin1String(kBlindText)) {
        return LevelType::Blind;
    }
    if (text == QLatin1String(kBreakText)) {
        return LevelType::Break;
    }
    if (text == QLatin1String(kRegistrationCloseText)) {
        return LevelType::RegistrationClose;
    }
    return LevelType::Unknown;
}

Json Level::toJson() const {
    Json json = Json::object();
    // A whole structure is written ten times a second for the projector: room for every member up front
    // spares the copies of a growing member list.
    json.get_ref<Json::object_t&>().reserve(7 + extra.size());
    json["id"] = id;
    // Three outcomes: a known type is written by name, an unfamiliar one as the raw value that was
    // read, and a type that was missing stays missing.
    if (type != LevelType::Unknown) {
        json["type"] = levelTypeText(type);
    } else if (unknownType) {
        json["type"] = *unknownType;
    }
    json["smallBlind"] = smallBlind;
    json["bigBlind"] = bigBlind;
    json["ante"] = ante;
    json["duration"] = duration;
    if (label) {
        json["label"] = *label;
    }
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        json[it.key()] = it.value();
    }
    return json;
}

Level Level::fromJson(const Json& json) {
    Level level;
    level.id = jsonString(json, "id");
    if (json.is_object() && json.contains("type")) {
        const Json& typeMember = json.at("type");
        level.type =
            typeMember.is_string() ? levelTypeFromText(typeMember.get<QString>()) : LevelType::Unknown;
        if (level.type == LevelType::Unknown) {
            level.unknownType = typeMember;
        }
    } else {
        // Needed because a fresh Level starts as Blind: without this line an entry with no type
        // would count as a playing level in blindLevelNumber.
        level.type = LevelType::Unknown;
    }
    level.smallBlind = jsonNumber(json, "smallBlind");
    level.bigBlind = jsonNumber(json, "bigBlind");
    level.ante = jsonNumber(json, "ante");
    level.duration = jsonNumber(json, "duration");
    level.label = jsonOptionalString(json, "label");
    level.extra = unknownMembers(json, {"id", "type", "smallBlind", "bigBlind", "ante", "duration", "label"});
    // The label is in the list of known names above, so a non-text one has not reached extra yet.
    // With a label of 5, level.label stays empty, toJson skips its own label member and the 5 is
    // written back from extra.
    if (json.is_object() && json.contains("label") && !level.label) {
        // A label that is not text is not ours to interpret, but it is not ours to drop either.
        level.extra["label"] = json.at("label");
    }
    return level;
}

Json levelsToJson(const Levels& levels) {
    Json json = Json::array();
    json.get_ref<Json::array_t&>().reserve(levels.size());
    for (const Level& level : levels) {
        json.push_back(level.toJson());
    }
    return json;
}

Levels levelsFromJson(const Json& json) {
    Levels levels;
    if (!json.is_array()) {
        return levels;
    }
    // An upper bound: skipped elements leave the list shorter than the array.
    levels.reserve(json.size());
    for (const Json& element : json) {
        if (element.is_object()) {
            levels.push_back(Level::fromJson(element));
        }
    }
    return levels;
}

int blindLevelNumber(const Levels& levels, int index) {
    // The entry at index is included, hence the + 1, and the clamp keeps the end iterator inside
    // the list. For blind, blind, break, blind: index 2 looks at three entries and gives 2, index
    // 9 is held to four entries and gives 3, and index -1 looks at none and gives 0.
    const auto counted =
        std::clamp<qsizetype>(qsizetype(index) + 1, 0, static_cast<qsizetype>(levels.size()));
    return static_cast<int>(std::count_if(levels.begin(), levels.begin() + counted,
                                          [](const Level& level) { return level.isBlind(); }));
}
