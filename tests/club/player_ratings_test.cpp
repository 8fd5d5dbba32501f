/*
 * Checks the player search, the per-player statistics and the leaderboard on data built in memory,
 * with no store or file involved. Two small builders fill a few fields and leave the rest at their
 * defaults, and search results are reduced to player ids so that a mismatch prints as a short
 * list.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "ui/club/PlayerRatings.h"

namespace {
DbPlayer player(const char* id, const QString& name, const QString& nickname = {}, const QString& phone = {},
                qint64 adjustment = 0) {
    DbPlayer p;
    p.id = QString::fromLatin1(id);
    p.name = name;
    p.nickname = nickname;
    p.phone = phone;
    p.ratingAdjustment = adjustment;
    return p;
}

// The placement has no default, so each caller has to say whether the game ended with a place;
// std::nullopt means it did not.
GameRecord record(std::optional<int> placement, double prize = 0, double spent = 0, int points = 0) {
    GameRecord r;
    r.placement = placement;
    r.prize = prize;
    r.totalSpent = spent;
    r.ratingPoints = points;
    return r;
}

QStringList idsOf(const std::vector<DbPlayer>& players) {
    QStringList ids;
    for (const DbPlayer& p : players) {
        ids << p.id;
    }
    return ids;
}
}  // namespace

TEST(PlayerRatingsTest, SearchMatchesNameAndNicknameIgnoringCaseAndPhoneAsTyped) {
    const std::vector<DbPlayer> players = {
        player("ivan", QStringLiteral("Иван Петров"), {}, QStringLiteral("+380 67 111 22 33")),
        player("nick", QStringLiteral("Олег"), QStringLiteral("ивушка"), QStringLiteral("0671234567")),
        player("anna", QStringLiteral("Anna"), QStringLiteral("Queen"), QStringLiteral("050 000")),
        player("bob", QStringLiteral("BOB"), {}, {}),
    };
    const struct {
        const char* query;
        // Ids are expected in the order of the players above, since a search filters without
        // reordering. "067" finds nick alone: in ivan's phone a space separates the 0 from 67, and
        // spaces inside a phone are not skipped.
        QStringList ids;
    } cases[] = {
        {"  ИВ  ", {"ivan", "nick"}},
        {"067", {"nick"}},
        {"67", {"ivan", "nick"}},
        {"", {"ivan", "nick", "anna", "bob"}},
        {"   ", {"ivan", "nick", "anna", "bob"}},
        {"qUEEN", {"anna"}},
        {"bob", {"bob"}},
        {"zzz", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(idsOf(searchDbPlayers(players, QString::fromUtf8(c.query))), c.ids);
    }
}

TEST(PlayerRatingsTest, StatisticsOverTheRecords) {
    const struct {
        const char* name;
        GameHistory::Records records;
        // The second case expects 3 games, 1000 won, 200 + 300 + 200 = 700 spent, 300 net, best
        // place 1 and average (1 + 3) / 2 = 2.0. The game without a place counts as a game and as
        // spending but stays out of the average. In the third case 5 / 3 is rounded to 1.7.
        PlayerStats expected;
    } cases[] = {
        {"no games", {}, {}},
        {"placements 1, 3 and none",
         {record(1, 1000, 200), record(3, 0, 300), record(std::nullopt, 0, 200)},
         {3, 1000, 700, 300, 1, 2.0}},
        {"average rounded to one decimal", {record(1), record(2), record(2)}, {3, 0, 0, 0, 1, 1.7}},
        {"no placement at all", {record(std::nullopt, 0, 200)}, {1, 0, 200, -200, std::nullopt, std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(computePlayerStats(c.records), c.expected);
    }
}

TEST(PlayerRatingsTest, LeaderboardDropsOnlyPlayersWithoutGamesAndRatingAndKeepsAdditionOrderForTies) {
    const std::vector<DbPlayer> players = {
        player("none", QStringLiteral("No games")),
        player("adj", QStringLiteral("Adjusted"), {}, {}, 5),
        player("tieA", QStringLiteral("Tie A")),
        player("zero", QStringLiteral("Zero sum"), {}, {}, -10),
        player("neg", QStringLiteral("Negative"), {}, {}, -3),
        player("tieB", QStringLiteral("Tie B")),
        player("top", QStringLiteral("Top")),
    };
    // A rating is the sum of the points plus the player's adjustment. So "zero" gets 10 - 10 = 0
    // and stays because it has a game, "neg" has no game but stays with -3, and "none" has neither
    // and is dropped.
    GameHistory history;
    history.append("tieA", record(2, 0, 0, 7));
    history.append("zero", record(1, 0, 0, 10));
    history.append("tieB", record(2, 0, 0, 7));
    history.append("top", record(1, 0, 0, 10));
    history.append("top", record(1, 0, 0, 10));
    history.append("ghost", record(1, 0, 0, 100));  // an id that is not in the database

    QStringList order;
    QList<qint64> ratings;
    QList<int> games;
    for (const LeaderboardEntry& e : computeLeaderboard(players, history)) {
        order << e.player.id;
        ratings << e.rating;
        games << e.games;
    }
    // "tieA" and "tieB" both have 7 points, so their order in the player list decides; the 100
    // points of "ghost" give no entry.
    EXPECT_EQ(order, (QStringList{"top", "tieA", "tieB", "adj", "zero", "neg"}));
    EXPECT_EQ(ratings, (QList<qint64>{20, 7, 7, 5, 0, -3}));
    EXPECT_EQ(games, (QList<int>{2, 1, 1, 0, 1, 0}));
}
