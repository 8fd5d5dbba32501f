#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "src/base/Json.h"
#include "ui/club/records/DbPlayer.h"

// A database player's figures over their game records; computed, never stored.
struct PlayerStats {
    int totalGames = 0;
    double totalWinnings = 0;  // prizes and bounties, as the history counts a game's "won"
    double totalSpent = 0;
    double netResult = 0;
    std::optional<int> bestPlacement;     // null without any placed record
    std::optional<double> avgPlacement;   // mean of the placements, one decimal
    double bountyEarnings = 0;            // the bounties within the winnings

    Json toJson() const;
    bool operator==(const PlayerStats&) const = default;
};

// One line of the club's leaderboard.
struct LeaderboardEntry {
    DbPlayer player;
    qint64 rating = 0;
    int games = 0;

    Json toJson() const;
    bool operator==(const LeaderboardEntry&) const = default;
};

// The players whose name or nickname contains the trimmed query ignoring case (Unicode, Cyrillic included),
// or whose phone contains it as typed; every player for an empty query. Keeps the order of `players`.
std::vector<DbPlayer> searchDbPlayers(const std::vector<DbPlayer>& players, const QString& query);

PlayerStats computePlayerStats(const GameHistory::Records& records);

// The rating points won in games, without the hand adjustment.
qint64 gamePoints(const GameHistory::Records& records);
// Game points plus the player's hand adjustment.
qint64 computePlayerRating(const DbPlayer& player, const GameHistory::Records& records);

// Every player with games or a rating other than 0, highest rating first; equal ratings keep the order of
// addition. Records stored under ids that are not in `players` are not looked at.
std::vector<LeaderboardEntry> computeLeaderboard(const std::vector<DbPlayer>& players, const GameHistory& history);
