/*
 * Works out a player's figures and rating from game records, ranks the club's players by rating
 * and searches them by text. Nothing is kept between calls: the ranking asks the history for each
 * player's records, rates them through computePlayerRating() and sorts the results. A change to
 * the records or to a player's adjustment therefore shows at the next call.
 */
#include "ui/club/PlayerRatings.h"

#include <algorithm>
#include <cmath>

Json PlayerStats::toJson() const {
    return Json{{"totalGames", totalGames},
                {"totalWinnings", totalWinnings},
                {"totalSpent", totalSpent},
                {"netResult", netResult},
                {"bestPlacement", jsonNullable(bestPlacement)},
                {"avgPlacement", jsonNullable(avgPlacement)},
                {"bountyEarnings", bountyEarnings}};
}

Json LeaderboardEntry::toJson() const {
    return Json{{"player", player.toJson()}, {"rating", rating}, {"games", games}};
}

std::vector<DbPlayer> searchDbPlayers(const std::vector<DbPlayer>& players, const QString& query) {
    const QString needle = query.trimmed().toLower();
    // The query is trimmed before this test, so one made only of spaces also returns the full
    // list.
    if (needle.isEmpty()) {
        return players;
    }
    std::vector<DbPlayer> found;
    for (const DbPlayer& player : players) {
        // One condition covers the three fields, so a player who matches in several of them is
        // still added once.
        if (player.name.contains(needle, Qt::CaseInsensitive) ||
            player.nickname.contains(needle, Qt::CaseInsensitive) ||
            player.phone.contains(needle)) {
            found.push_back(player);
        }
    }
    return found;
}

PlayerStats computePlayerStats(const GameHistory::Records& records) {
    PlayerStats stats;
    stats.totalGames = static_cast<int>(records.size());
    double placementSum = 0;
    int placed = 0;
    for (const GameRecord& record : records) {
        stats.totalWinnings += record.winnings();
        stats.bountyEarnings += record.bountyEarnings;
        stats.totalSpent += record.totalSpent;
        // A record without a placement still counts towards the games and the money, but not
        // towards the best or average placement.
        if (record.placement) {
            placementSum += *record.placement;
            ++placed;
            // The first placement met stands in for the missing best, so no artificial starting
            // value is needed.
            stats.bestPlacement = std::min(stats.bestPlacement.value_or(*record.placement), *record.placement);
        }
    }
    stats.netResult = stats.totalWinnings - stats.totalSpent;
    if (placed > 0) {
        // Scaling by 10 around the rounding keeps one decimal: placements 1, 2 and 2 give 5 / 3 =
        // 1.667, then 17 / 10 = 1.7. The test above keeps the divisor from being zero.
        stats.avgPlacement = std::round(placementSum / placed * 10) / 10;
    }
    return stats;
}

qint64 gamePoints(const GameHistory::Records& records) {
    qint64 points = 0;
    for (const GameRecord& record : records) {
        points += record.ratingPoints;
    }
    return points;
}

qint64 computePlayerRating(const DbPlayer& player, const GameHistory::Records& records) {
    // Without records the points are 0 and the rating is the adjustment alone, which may be what
    // puts a player on the leaderboard.
    return gamePoints(records) + player.ratingAdjustment;
}

std::vector<LeaderboardEntry> computeLeaderboard(const std::vector<DbPlayer>& players, const GameHistory& history) {
    // Sorted as light (position, rating, games) triples, so the sort moves no player records; each player is
    // copied once, in its final place.
    struct Ranked {
        std::size_t index;
        qint64 rating;
        int games;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(players.size());
    for (std::size_t i = 0; i < players.size(); ++i) {
        const GameHistory::Records& records = history.recordsOf(players[i].id);
        const qint64 rating = computePlayerRating(players[i], records);
        // Both conditions must hold to leave a player out. Someone without games but with an
        // adjustment of 50 is listed, and so is someone whose games and adjustment add up to 0.
        if (records.empty() && rating == 0) {
            continue;
        }
        ranked.push_back({i, rating, static_cast<int>(records.size())});
    }
    // The triples were added in the order of `players`, and the stable sort keeps that order among
    // equals: ratings 30, 50, 30 at positions 0, 1, 2 come out as 1, 0, 2.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b) { return a.rating > b.rating; });
    std::vector<LeaderboardEntry> board;
    board.reserve(ranked.size());
    for (const Ranked& r : ranked) {
        // Braces, not emplace_back's parentheses: clang 14 (the fuzz build) cannot build an aggregate from
        // parentheses. The player is copied once; the move into the list is cheap.
        board.push_back({players[r.index], r.rating, r.games});
    }
    return board;
}
