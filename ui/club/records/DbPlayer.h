#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "src/base/Json.h"

// One regular of the club, kept across games in the player database.
struct DbPlayer {
    QString id;
    QString name;
    QString nickname;
    QString phone;
    QString notes;
    qint64 createdAt = 0;
    // Whole rating points added to (negative: taken from) the points won in games; set by hand.
    qint64 ratingAdjustment = 0;
    Json extra = Json::object();

    Json toJson() const;
    static DbPlayer fromJson(const Json& json);
    bool operator==(const DbPlayer&) const = default;
};

// One finished tournament in a database player's record.
struct GameRecord {
    QString tournamentName;
    qint64 date = 0;  // finish time, milliseconds since the epoch
    std::optional<int> placement;
    int totalPlayers = 0;
    double buyIn = 0;
    int rebuys = 0;
    int addons = 0;
    double totalSpent = 0;
    double prize = 0;
    double netResult = 0;
    int ratingPoints = 0;
    QString id;
    // Knock-outs won times the bounty; not part of `prize` nor `netResult`. Written only when above 0;
    // records from before it was kept read 0.
    double bountyEarnings = 0;
    Json extra = Json::object();

    // What the player took home from the game, bounties included, and that less the cost: the figures the
    // history's results show for the same game as "won" and "balance".
    double winnings() const { return prize + bountyEarnings; }
    double balance() const { return winnings() - totalSpent; }

    Json toJson() const;
    static GameRecord fromJson(const Json& json);
    bool operator==(const GameRecord&) const = default;
};

// Every database player's game records, oldest first, by player id. Ids keep the order in which they were
// first stored (for a loaded file, the file's order), so a save writes the map back as it came.
class GameHistory {
public:
    using Records = std::vector<GameRecord>;

    bool isEmpty() const { return m_entries.empty(); }
    qsizetype size() const { return static_cast<qsizetype>(m_entries.size()); }
    bool contains(const QString& playerId) const { return m_index.contains(playerId); }
    // The ids in their stored order.
    QStringList playerIds() const;
    // The player's records; an empty list for an id without an entry.
    const Records& recordsOf(const QString& playerId) const;

    // Appends to the player's list; an id without an entry gets one at the end.
    void append(const QString& playerId, GameRecord record);
    // Replaces the player's list, or adds the entry at the end.
    void setRecords(const QString& playerId, Records records);
    // Removes the player's entry; false when there was none.
    bool remove(const QString& playerId);

    // An object whose member names are the player ids and whose values are lists of records.
    Json toJson() const;
    // Reads such an object; a value that is not a list reads as an empty list, elements that are not objects
    // are skipped.
    static GameHistory fromJson(const Json& json);

    bool operator==(const GameHistory& other) const { return m_entries == other.m_entries; }

private:
    void rebuildIndex();

    std::vector<std::pair<QString, Records>> m_entries;
    QHash<QString, std::size_t> m_index;  // id -> position in m_entries
};
