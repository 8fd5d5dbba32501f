/*
 * Writes a blind structure as JSON text and reads one back. An import goes through parsing, the
 * check for a non-empty array, a check of each element and only then the conversion to levels with
 * the repair of ids. The first failure ends it with an outcome for the caller; nothing here
 * changes the running structure.
 */
#include "ui/setup/StructureFile.h"

#include <QSet>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "src/base/Ids.h"

namespace {
// A finite JSON number: a parser may turn an overlong exponent into infinity, which no clock can run.
bool isFiniteNumber(const Json& value) {
    return value.is_number() && std::isfinite(value.get<double>());
}

// What is wrong with one element, or nothing when it is a usable level.
std::optional<LevelElementFault> levelElementFault(const Json& element) {
    using Problem = LevelElementFault::Problem;
    // The checks build on each other: members can be looked up only in an object, and the type
    // decides which numbers are needed. The first fault found is the one reported.
    if (!element.is_object()) {
        return LevelElementFault{Problem::NotAnObject, {}, {}};
    }
    const auto type = element.find("type");
    if (type == element.end()) {
        return LevelElementFault{Problem::Missing, QStringLiteral("type"), {}};
    }
    if (!type->is_string()) {
        return LevelElementFault{Problem::NotText, QStringLiteral("type"), {}};
    }
    const LevelType levelType = levelTypeFromText(type->get<QString>());
    if (levelType == LevelType::Unknown) {
        return LevelElementFault{Problem::UnknownType, QStringLiteral("type"), type->get<QString>()};
    }
    // The numbers a level of this type needs, and whether 0 is allowed.
    std::vector<std::pair<const char*, bool>> numbers{{"duration", false}};
    if (levelType == LevelType::Blind) {
        // Added behind the duration, so a blind level lacking both "duration" and "ante" is
        // reported for its duration.
        numbers.insert(numbers.end(), {{"smallBlind", true}, {"bigBlind", true}, {"ante", true}});
    }
    for (const auto& [key, zeroAllowed] : numbers) {
        const QString field = QString::fromLatin1(key);
        const auto value = element.find(key);
        if (value == element.end()) {
            return LevelElementFault{Problem::Missing, field, {}};
        }
        // Checked before the value is read as a double, because get<double>() throws on a text or
        // null.
        if (!isFiniteNumber(*value)) {
            return LevelElementFault{Problem::NotANumber, field, {}};
        }
        const double number = value->get<double>();
        // For a blind, 0 passes and -1 is Negative; for the duration, 0 and -1 are both
        // NotPositive.
        if (zeroAllowed ? number < 0 : number <= 0) {
            return LevelElementFault{zeroAllowed ? Problem::Negative : Problem::NotPositive, field, {}};
        }
    }
    return std::nullopt;
}
}  // namespace

QByteArray structureExportText(const Levels& levels) {
    return QByteArray::fromStdString(toJsonText(levelsToJson(levels), 2));
}

StructureImport parseStructureFile(const QByteArray& bytes) {
    StructureImport result;
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);  // editors on Windows like to start UTF-8 files with a byte-order mark
    }
    const std::optional<Json> parsed = parseJson(text);
    if (!parsed) {
        result.outcome = StructureImport::Outcome::InvalidJson;
        return result;
    }
    if (!parsed->is_array()) {
        result.outcome = StructureImport::Outcome::NotAList;
        return result;
    }
    if (parsed->empty()) {
        result.outcome = StructureImport::Outcome::EmptyList;
        return result;
    }
    int number = 0;
    // The elements are all checked before the first is converted, so a fault in the last one still
    // leaves result.levels empty.
    for (const Json& element : *parsed) {
        ++number;
        if (std::optional<LevelElementFault> fault = levelElementFault(element)) {
            result.outcome = StructureImport::Outcome::InvalidStructure;
            result.elementNumber = number;
            result.fault = std::move(*fault);
            return result;
        }
    }
    QSet<QString> seen;
    result.levels.reserve(parsed->size());
    for (const Json& element : *parsed) {
        Level level = Level::fromJson(element);
        const auto id = element.find("id");
        // The JSON member is looked at as well as the parsed id, so an id that is absent or
        // written as a number is replaced whatever fromJson() made of it.
        const bool hasTextId = id != element.end() && id->is_string() && !level.id.isEmpty();
        // With ids a, a, b the first a stays, the second gets a fresh id, b stays, and repairedIds
        // is 1.
        if (!hasTextId || seen.contains(level.id)) {
            level.id = newId();
            ++result.repairedIds;
        }
        // Fresh ids are recorded too, so a later element that repeats one is also repaired.
        seen.insert(level.id);
        result.levels.push_back(std::move(level));
    }
    result.outcome = StructureImport::Outcome::Levels;
    return result;
}

QString structureImportLogText(StructureImport::Outcome outcome) {
    switch (outcome) {
        case StructureImport::Outcome::InvalidJson:
            return QStringLiteral("Invalid JSON file");
        case StructureImport::Outcome::InvalidStructure:
            return QStringLiteral("Invalid blind level structure in JSON");
        case StructureImport::Outcome::Levels:
        case StructureImport::Outcome::NotAList:
        case StructureImport::Outcome::EmptyList:
            break;
    }
    return {};
}
