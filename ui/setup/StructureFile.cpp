#include "ui/setup/StructureFile.h"

#include <QSet>
#include <cmath>

#include "ui/core/Ids.h"

namespace {
// A finite JSON number: a parser may turn an overlong exponent into infinity, which no clock can run.
bool isFiniteNumber(const Json& value) {
    return value.is_number() && std::isfinite(value.get<double>());
}

bool isValidLevelElement(const Json& element) {
    if (!element.is_object()) {
        return false;
    }
    const auto type = element.find("type");
    if (type == element.end() || !type->is_string()) {
        return false;
    }
    const LevelType levelType = levelTypeFromText(type->get<QString>());
    if (levelType == LevelType::Unknown) {
        return false;
    }
    const auto duration = element.find("duration");
    if (duration == element.end() || !isFiniteNumber(*duration) || duration->get<double>() <= 0) {
        return false;
    }
    if (levelType == LevelType::Blind) {
        for (const char* key : {"smallBlind", "bigBlind", "ante"}) {
            const auto value = element.find(key);
            if (value == element.end() || !isFiniteNumber(*value) || value->get<double>() < 0) {
                return false;
            }
        }
    }
    return true;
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
    if (!parsed->is_array() || parsed->empty()) {
        result.outcome = StructureImport::Outcome::Ignored;
        return result;
    }
    for (const Json& element : *parsed) {
        if (!isValidLevelElement(element)) {
            result.outcome = StructureImport::Outcome::InvalidStructure;
            return result;
        }
    }
    QSet<QString> seen;
    result.levels.reserve(parsed->size());
    for (const Json& element : *parsed) {
        Level level = Level::fromJson(element);
        const auto id = element.find("id");
        const bool hasTextId = id != element.end() && id->is_string() && !level.id.isEmpty();
        if (!hasTextId || seen.contains(level.id)) {
            level.id = newId();
            ++result.repairedIds;
        }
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
        case StructureImport::Outcome::Ignored:
            break;
    }
    return {};
}
