#pragma once

#include <optional>

#include "ui/club/records/DbPlayer.h"

// A finished game in a database player's record, with the figures a test cares about; the net result follows
// from the prize and the spending.
inline GameRecord gameRecord(std::optional<int> placement, double spent, double prize, int points,
                             const QString& tournament = QStringLiteral("Пятница"), qint64 date = 0) {
    GameRecord record;
    record.tournamentName = tournament;
    record.date = date;
    record.placement = placement;
    record.totalPlayers = 12;
    record.totalSpent = spent;
    record.prize = prize;
    record.netResult = prize - spent;
    record.ratingPoints = points;
    return record;
}
