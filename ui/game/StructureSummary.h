#pragma once

#include <QString>
#include <optional>

#include "ui/game/records/Level.h"
#include "ui/game/records/Payouts.h"
#include "ui/game/records/StructureTemplate.h"
#include "ui/game/records/TournamentConfig.h"

struct StructureSummary {
    int levelCount = 0;               // "blind" entries only
    qint64 totalDurationMinutes = 0;  // all entries, rounded, halves up
    QString blindRange;               // "25/50 → 5000/10000", or "—" without blind entries
    bool hasConfig = false;
    bool hasPayouts = false;
};

// For the current tournament (pass its config and payouts) or anything else with levels.
StructureSummary structureSummary(const Levels& levels, const std::optional<TournamentConfig>& config = {},
                                  const std::optional<PayoutStructure>& payouts = {});
StructureSummary structureSummary(const StructureTemplate& structureTemplate);
