/*
 * Shows the store's leaderboard as a flat list. The constructor takes a first snapshot, and
 * followStore fetches another at each change signal and swaps it in if it differs. data() reads
 * players, games and ratings from that snapshot and not from the store, so the rows agree with one
 * another between updates.
 */
#include "ui/database/LeaderboardModel.h"

#include "ui/club/DatabaseFormat.h"
#include "ui/club/DatabaseStore.h"

LeaderboardModel::LeaderboardModel(const DatabaseStore& store, TextLookup texts, QObject* parent)
    : QAbstractListModel(parent),
      m_store(store),
      m_texts(std::move(texts)),
      m_entries(store.getLeaderboard()) {
    connect(&store, &DatabaseStore::changed, this, &LeaderboardModel::followStore);
}

void LeaderboardModel::followStore() {
    std::vector<LeaderboardEntry> next = m_store.getLeaderboard();
    // Store changes that leave the standings equal end here; a needless reset would cost the views
    // their current row and selection.
    if (next == m_entries) {
        return;
    }
    beginResetModel();
    // The swap happens between the two reset calls, so views drop their old indexes before the
    // rows change and read the new ones afterwards.
    m_entries = std::move(next);
    endResetModel();
}

int LeaderboardModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant LeaderboardModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const LeaderboardEntry& entry = m_entries[static_cast<std::size_t>(index.row())];
    // The rank is the row's position alone, so it relies on the order the store returns. Players
    // with equal ratings still get different ranks: row 0 is 1 and row 3 is 4.
    const int rank = index.row() + 1;
    switch (role) {
        case Qt::DisplayRole:
        case NameRole:
            return entry.player.name;
        case PlayerIdRole:
            return entry.player.id;
        case InitialRole:
            return avatarInitial(entry.player.name);
        case RankRole:
            return rank;
        case RankTextRole:
            return leaderboardRankText(rank);
        case MedalRole:
            return static_cast<int>(medalForPlace(rank));
        case GamesTextRole:
            return gamesCountText(entry.games, m_texts);
        case RatingRole:
            return entry.rating;
        default:
            return {};
    }
}

QHash<int, QByteArray> LeaderboardModel::roleNames() const {
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names[PlayerIdRole] = "playerId";
    names[NameRole] = "name";
    names[InitialRole] = "initial";
    names[RankRole] = "rank";
    names[RankTextRole] = "rankText";
    names[MedalRole] = "medal";
    names[GamesTextRole] = "gamesText";
    names[RatingRole] = "rating";
    return names;
}

// Gives an empty string for a row outside the list, including the -1 of an invalid index.
QString LeaderboardModel::playerIdAt(int row) const {
    return row >= 0 && row < rowCount() ? m_entries[static_cast<std::size_t>(row)].player.id : QString();
}
