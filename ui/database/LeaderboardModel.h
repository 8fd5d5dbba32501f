#pragma once

#include <QAbstractListModel>
#include <vector>

#include "ui/club/PlayerRatings.h"
#include "ui/i18n/TextLookup.h"

class DatabaseStore;

// The club's leaderboard as a list: every player with games or a rating, highest rating first. The search
// text does not filter it. Any change of the store may reorder it, so a change resets the rows.
class LeaderboardModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        PlayerIdRole = Qt::UserRole + 1,
        NameRole,       // also Qt::DisplayRole
        InitialRole,    // the avatar's letter
        RankRole,       // int, 1 for the leader
        RankTextRole,   // "🥇", "🥈", "🥉", then "#4"
        MedalRole,      // int: Medal of the rank
        GamesTextRole,  // "5 игр"
        RatingRole,     // qint64
    };

    LeaderboardModel(const DatabaseStore& store, TextLookup texts, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString playerIdAt(int row) const;

private:
    void followStore();

    const DatabaseStore& m_store;
    TextLookup m_texts;
    std::vector<LeaderboardEntry> m_entries;
};
