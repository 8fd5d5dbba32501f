#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "src/base/Json.h"
#include "ui/game/records/Level.h"
#include "ui/game/records/Payouts.h"
#include "ui/game/records/TournamentConfig.h"

// A named snapshot of the tournament set-up. Templates written by older versions may lack the config or
// the payouts; those stay absent rather than being invented.
struct StructureTemplate {
    QString id;
    QString name;
    Levels levels;
    // Never carries a background image: toJson leaves it out. Absent when the stored member is missing or
    // empty.
    std::optional<TournamentConfig> config;
    std::optional<PayoutStructure> payoutStructure;
    Json extra = Json::object();

    Json toJson() const;
    static StructureTemplate fromJson(const Json& json);

    friend bool operator==(const StructureTemplate&, const StructureTemplate&) = default;
};

using StructureTemplates = std::vector<StructureTemplate>;

Json templatesToJson(const StructureTemplates& templates);
StructureTemplates templatesFromJson(const Json& json);
