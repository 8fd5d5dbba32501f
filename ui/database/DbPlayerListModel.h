#pragma once

#include <QAbstractListModel>
#include <QString>
#include <vector>

#include "ui/club/records/DbPlayer.h"
#include "ui/i18n/TextLookup.h"

class DatabaseStore;

// The database page's list: the players that match the search text, in order of addition, one row each.
// Rows follow the store: a change inserts and removes only the rows concerned (so the current row and the
// scroll position stay put), and every row's figures are read again. Figures are computed when a row is
// asked for, so only the rows in view cost anything.
class DbPlayerListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        PlayerIdRole = Qt::UserRole + 1,
        NameRole,           // also Qt::DisplayRole
        NicknameRole,       // may be empty
        PhoneRole,          // may be empty
        InitialRole,        // the avatar's letter
        RatingRole,         // qint64: game points plus the hand adjustment
        GamesTextRole,      // "5 игр"
        NetResultRole,      // double: winnings minus spending
        NetResultTextRole,  // "+1 500" with the locale's grouping; empty at 0
    };

    DbPlayerListModel(const DatabaseStore& store, TextLookup texts, QObject* parent = nullptr);

    // Filters by the store's search; an empty or blank query shows everyone.
    void setQuery(const QString& query);
    const QString& query() const { return m_query; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The player id of a row; empty outside the rows.
    QString playerIdAt(int row) const;
    // The row showing the player, or -1.
    int rowOf(const QString& playerId) const;

private:
    void followStore();
    // Brings the rows to `next` with as few row insertions and removals as it takes; returns false (and
    // changes nothing) when that would take many steps or the order differs, so a reset is cheaper.
    bool applyRowChanges(std::vector<DbPlayer>& next);

    const DatabaseStore& m_store;
    TextLookup m_texts;
    QString m_query;
    std::vector<DbPlayer> m_rows;
};
