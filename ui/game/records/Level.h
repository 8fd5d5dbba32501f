#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "src/base/Json.h"

// What an entry of the blind structure is. `Unknown` keeps a type text this program does not know
// (from a hand-made or newer file) so that it is written back unchanged.
enum class LevelType { Blind, Break, RegistrationClose, Unknown };

// "blind", "break", "registration_close"; an empty text for Unknown (its raw value lives on the Level).
QString levelTypeText(LevelType type);
// The type for a known text, else Unknown.
LevelType levelTypeFromText(QStringView text);

// One entry of the blind structure, in play order.
struct Level {
    QString id;
    LevelType type = LevelType::Blind;
    double smallBlind = 0;  // chips; 0 for breaks and markers
    double bigBlind = 0;
    double ante = 0;               // 0 means no ante
    double duration = 0;           // seconds on the clock
    std::optional<QString> label;  // carried in files, shown by no view
    // The stored "type" member as read when it was not a known text; nullopt when the member was missing.
    std::optional<Json> unknownType;
    Json extra = Json::object();  // members this program does not know, written back after the known ones

    bool isBlind() const { return type == LevelType::Blind; }
    bool isBreak() const { return type == LevelType::Break; }
    bool isRegistrationClose() const { return type == LevelType::RegistrationClose; }

    Json toJson() const;
    static Level fromJson(const Json& json);

    friend bool operator==(const Level&, const Level&) = default;
};

using Levels = std::vector<Level>;

Json levelsToJson(const Levels& levels);
// Elements that are not objects are skipped.
Levels levelsFromJson(const Json& json);

// The level number players and records go by at entry `index`: the playing entries up to and including it,
// breaks and markers not counted (standing on one, the number of the last level played). An index past the
// end counts the whole structure; one before the start counts nothing.
int blindLevelNumber(const Levels& levels, int index);
